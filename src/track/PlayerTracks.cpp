/*
 * Keeps a player's tracks as level files in one folder, and moves single files in and out of it. A
 * name is checked before it becomes a path, and text read from disk goes through the level parser
 * and a title check before it is used. Export and import both write text produced anew from the
 * parsed level instead of copying bytes. Failures come back as a result with a message for the
 * player, or as false from removal.
 */
#include "track/PlayerTracks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>

#include <spdlog/fmt/fmt.h>

#include "platform/engine/RegularFile.h"
#include "platform/system/LocalFiles.h"
#include "track/LevelFileParser.h"
#include "track/LevelFileWriter.h"
#include "track/TrackDocument.h"

namespace stuntway::game {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kExtension = ".json";
constexpr int kMaxNameSuffix = 99;

bool NameCharacter(char c) {
    // The cast matters: isalnum is undefined for a negative char, which bytes outside ASCII can
    // be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

TrackFileResult Refused(std::string message) {
    return {.ok = false, .message = std::move(message)};
}

bool WriteText(const fs::path& file, const std::string& text) {
    LocalFiles files;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return files.WriteAtomically(file, std::span(bytes, text.size()));
}

// What a file's text holds as a level: the parser checks every member; the title is shown on
// screens, so it is held to what the editor itself lets a player type.
std::optional<LevelDefinition> ReadTrackText(const std::string& text, const std::string& shownName,
                                             std::string& whyNot) {
    // Only the first error is spelled out; with three errors the message ends in "(and 2 more)".
    LevelParseResult parsed = ParseLevelFile(text, shownName);
    if (!parsed.level) {
        whyNot = parsed.errors.front().Format();
        if (parsed.errors.size() > 1) whyNot += fmt::format(" (and {} more)", parsed.errors.size() - 1);
        return std::nullopt;
    }
    if (!IsTrackTitle(parsed.level->name)) {
        whyNot = fmt::format("{}: \"name\" must be at most {} printable characters", shownName, kMaxTrackTitle);
        return std::nullopt;
    }
    return std::move(parsed.level);
}

}  // namespace

// With no dot, slash or backslash allowed, a name that passes cannot be "..", an absolute path or
// a path with folders in it. The empty check comes first because front() needs a character.
bool IsSafeTrackName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxTrackNameLength && name.front() != '-' &&
           std::all_of(name.begin(), name.end(), NameCharacter);
}

// Each run of unusable characters becomes one '_', and none is added at the start. "Harbour Loop!"
// first gives "Harbour_Loop_", then loses its last '_'. The length cap applies before the
// trimming, so the result may be shorter than the cap but never longer.
std::string TrackNameFrom(std::string_view title) {
    std::string name;
    for (char c : title) {
        if (name.size() == kMaxTrackNameLength) break;
        if (NameCharacter(c)) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    // Trims both ends until neither rule applies, since removing one '-' at the front may uncover
    // another. "--a_" becomes "a", and a title of only '-' or '_' ends up empty and takes the
    // fallback name.
    while (!name.empty() && (name.back() == '_' || name.front() == '-')) {
        if (name.back() == '_') name.pop_back();
        else name.erase(name.begin());
    }
    return name.empty() ? "track" : name;
}

PlayerTracks::PlayerTracks(fs::path dataFolder) : folder_(std::move(dataFolder) / "tracks") {}

// Does no checking of its own: callers pass a name that IsSafeTrackName accepted, or one built
// from such a name.
fs::path PlayerTracks::FileOf(std::string_view name) const {
    return folder_ / (std::string(name) + std::string(kExtension));
}

std::vector<std::string> PlayerTracks::List() const {
    std::vector<std::string> names;
    std::error_code error;
    // symlink_status does not follow links, so a "tracks" that is itself a link lists nothing, as
    // does a missing folder.
    if (fs::symlink_status(folder_, error).type() != fs::file_type::directory) return names;
    for (const std::string& file : LocalFiles().ListFiles(folder_)) {
        // The cap counts accepted names and comes before the sort, so in a fuller folder the names
        // kept depend on the order of the listing.
        if (names.size() == kMaxPlayerTracks) break;
        const fs::path path(file);
        if (path.extension() != kExtension) continue;
        const std::string stem = path.stem().string();
        if (IsSafeTrackName(stem)) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TrackFileResult PlayerTracks::Load(std::string_view name) const {
    if (!IsSafeTrackName(name)) return Refused(fmt::format("\"{}\" is not a track name", name));
    const fs::path file = FileOf(name);
    std::error_code error;
    // A link could lead out of the folder: only files that live in it are tracks.
    if (fs::symlink_status(file, error).type() == fs::file_type::symlink)
        return Refused(fmt::format("track {} is a link, not a file of its own", name));
    const RegularFileRead read = ReadRegularFile(file, kMaxLevelFileBytes);
    if (!read.Read()) return Refused(fmt::format("track {} cannot be read: {}", name, read.error));
    std::string whyNot;
    auto level = ReadTrackText(read.text, file.string(), whyNot);
    if (!level) return Refused(whyNot);
    return {.ok = true, .message = fmt::format("loaded {}", name), .name = std::string(name), .level = std::move(level)};
}

TrackFileResult PlayerTracks::Save(std::string_view name, const LevelDefinition& level) {
    if (!IsSafeTrackName(name)) return Refused(fmt::format("\"{}\" is not a track name", name));
    std::error_code error;
    const fs::file_type folderType = fs::symlink_status(folder_, error).type();
    // A missing folder is fine, as it is created next; a link or a plain file in its place is
    // refused, so that nothing is written through it.
    if (folderType != fs::file_type::directory && folderType != fs::file_type::not_found)
        return Refused(fmt::format("{} is not a folder", folder_.string()));
    if (!LocalFiles().CreateFolder(folder_)) return Refused(fmt::format("{} cannot be made", folder_.string()));
    if (!WriteText(FileOf(name), WriteLevelFile(level)))
        return Refused(fmt::format("track {} could not be written", name));
    return {.ok = true, .message = fmt::format("saved {}", name), .name = std::string(name), .level = level};
}

// False means that nothing was removed, whether the name was unsafe, no such file existed or the
// removal failed.
bool PlayerTracks::Remove(std::string_view name) {
    if (!IsSafeTrackName(name)) return false;
    std::error_code error;
    return fs::remove(FileOf(name), error);
}

TrackFileResult PlayerTracks::Export(std::string_view name, const fs::path& to) const {
    // Loading first means that a damaged file is refused here and not handed on to another player.
    TrackFileResult loaded = Load(name);
    if (!loaded.ok) return loaded;
    if (!WriteText(to, WriteLevelFile(*loaded.level)))
        return Refused(fmt::format("track {} could not be written to {}", name, to.string()));
    loaded.message = fmt::format("exported {} to {}", name, to.string());
    return loaded;
}

TrackFileResult PlayerTracks::Import(const fs::path& from) {
    const std::string shown = from.filename().string();
    const RegularFileRead read = ReadRegularFile(from, kMaxLevelFileBytes);
    if (!read.Read()) return Refused(fmt::format("{} refused: {}", shown, read.error));
    const std::string stem = from.stem().string();
    if (from.extension() != kExtension || !IsSafeTrackName(stem)) {
        return Refused(fmt::format("{} refused: a track file is NAME.json with NAME 1 to {} letters, digits, '_' or '-'",
                                   shown, kMaxTrackNameLength));
    }
    std::string whyNot;
    auto level = ReadTrackText(read.text, shown, whyNot);
    if (!level) return Refused(fmt::format("{} refused: {}", shown, whyNot));
    std::string name = stem;
    std::error_code error;
    // Save replaces a file of the same name, so a free name is found first. Anything but "not
    // found" counts as taken, even a link that leads nowhere. If "loop" exists, "loop-2" is tried
    // next, and so on up to "loop-99".
    for (int suffix = 2; fs::symlink_status(FileOf(name), error).type() != fs::file_type::not_found; ++suffix) {
        if (suffix > kMaxNameSuffix) return Refused(fmt::format("{} refused: too many tracks named {}", shown, stem));
        // Cutting the stem to 37 characters leaves room for '-' and two digits, so the name stays
        // within 40. The suffix always goes on the original stem, never on the previous try.
        name = fmt::format("{}-{}", stem.substr(0, kMaxTrackNameLength - 3), suffix);
    }
    // Written out anew from what was read: the folder only ever holds text this game wrote.
    TrackFileResult saved = Save(name, *level);
    if (saved.ok) saved.message = fmt::format("imported {} as {}", shown, name);
    return saved;
}

}  // namespace stuntway::game
