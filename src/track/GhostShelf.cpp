/*
 * Loads and stores encoded ghosts by a relative path built from a level or a track name. The
 * public calls only build that path; LoadFile and StoreFile do the work, and an empty folder_
 * sends them to inMemory_, where the same path is the key. Both places hold encoded bytes, so a
 * ghost kept in memory passes through Encode and Decode just as one on disk does.
 */
#include "track/GhostShelf.h"

#include <spdlog/fmt/fmt.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "platform/system/LocalFiles.h"
#include "track/CarCatalog.h"

namespace stuntway::game {

// Gives the engine's existing shelf or adds one. The data folder is taken only when the shelf is
// added, so a later change to the configuration does not move it.
GhostShelf& GhostShelf::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<GhostShelf>()) return *existing;
    auto& shelf = engine.AddSystem<GhostShelf>();
    if (!engine.Config().dataDir.empty()) shelf.folder_ = engine.Config().dataDir;
    return shelf;
}

std::filesystem::path GhostShelf::FileOf(LevelId level) {
    return std::filesystem::path("ghosts") / fmt::format("{}-{:02d}.ghost", ModeKey(level.mode), level.index);
}

std::filesystem::path GhostShelf::FileOfTrack(std::string_view track) {
    return std::filesystem::path("ghosts") / fmt::format("track-{}.ghost", track);
}

std::optional<GhostRecording> GhostShelf::Load(LevelId level) const {
    return LoadFile(FileOf(level));
}

std::optional<GhostRecording> GhostShelf::LoadTrack(std::string_view track) const {
    return LoadFile(FileOfTrack(track));
}

bool GhostShelf::Store(LevelId level, const GhostRecording& ghost) {
    return StoreFile(FileOf(level), ghost);
}

bool GhostShelf::StoreTrack(std::string_view track, const GhostRecording& ghost) {
    return StoreFile(FileOfTrack(track), ghost);
}

std::optional<GhostRecording> GhostShelf::LoadFile(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes;
    if (folder_.empty()) {
        auto it = inMemory_.find(file);
        if (it == inMemory_.end()) return std::nullopt;
        bytes = it->second;
    } else {
        const RegularFileRead read = ReadRegularFile(folder_ / file, kMaxFileBytes);
        // No ghost yet is an ordinary case, so it returns without the log line that other failed
        // reads get.
        if (read.status == RegularFileRead::Status::kMissing) return std::nullopt;
        if (!read.Read()) {
            Log().error("[ghost] {} ignored: {}", (folder_ / file).string(), read.error);
            return std::nullopt;
        }
        bytes.assign(read.text.begin(), read.text.end());
    }
    std::string whyNot;
    auto ghost = GhostRecording::Decode(bytes, whyNot);
    if (!ghost) Log().error("[ghost] {} ignored: {}; the level plays without its ghost", file.string(), whyNot);
    return ghost;
}

bool GhostShelf::StoreFile(const std::filesystem::path& file, const GhostRecording& ghost) {
    std::vector<std::uint8_t> bytes = ghost.Encode();
    if (folder_.empty()) {
        inMemory_[file] = std::move(bytes);
        return true;
    }
    LocalFiles files;
    // The folder has to exist before the write; if it cannot be made, the || skips the write.
    if (!files.CreateFolder((folder_ / file).parent_path()) || !files.WriteAtomically(folder_ / file, bytes)) {
        Log().error("[ghost] {} could not be kept", file.string());
        return false;
    }
    return true;
}

}  // namespace stuntway::game
