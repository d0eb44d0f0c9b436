#pragma once
// Where the ghost of each level's best run is kept: one file a level in "ghosts/" of the data
// folder ("ghosts/present-03.ghost"), replaced atomically, or in memory for an engine without
// a data folder (tests, the level checker, the benchmark). A file that cannot be read is
// ignored with a log line: the level plays without its ghost.
#include <filesystem>
#include <map>
#include <optional>

#include "platform/engine/EngineSystem.h"
#include "track/GhostRecording.h"
#include "track/LevelCatalog.h"

namespace stuntway {
class Engine;
}

namespace stuntway::game {

class GhostShelf final : public EngineSystem {
public:
    /// A ghost file is a few KB a minute; the longest run kept fits well under this.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    static GhostShelf& Of(Engine& engine);

    /// "ghosts/present-03.ghost", relative to the data folder.
    static std::filesystem::path FileOf(LevelId level);

    /// "ghosts/track-NAME.ghost": the ghost of the player's own track NAME (a safe track name).
    static std::filesystem::path FileOfTrack(std::string_view track);

    /// The ghost of `level`, or nothing (with a log line when one was there but unreadable).
    std::optional<GhostRecording> Load(LevelId level) const;
    /// Keeps `ghost` as the ghost of `level`, replacing the one before; false, with a log line,
    /// when it could not be written.
    bool Store(LevelId level, const GhostRecording& ghost);
    /// The same for the player's own track `track`.
    std::optional<GhostRecording> LoadTrack(std::string_view track) const;
    bool StoreTrack(std::string_view track, const GhostRecording& ghost);

private:
    std::optional<GhostRecording> LoadFile(const std::filesystem::path& file) const;
    bool StoreFile(const std::filesystem::path& file, const GhostRecording& ghost);

    std::filesystem::path folder_;
    std::map<std::filesystem::path, std::vector<std::uint8_t>> inMemory_;
};

}  // namespace stuntway::game
