#pragma once
// The player's own tracks: level files in "tracks/" of the data folder (tracks/NAME.json, the
// shipped levels' format), each replaced atomically on save. Sharing is one file out (export)
// and one file in (import); an imported file is outside input and is read like a save: size
// capped, every member checked, written only under a safe name inside the tracks folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/LevelDefinition.h"

namespace stuntway::game {

inline constexpr std::size_t kMaxTrackNameLength = 40;
/// A listing stops here: a folder stuffed with files must not stall the menu.
inline constexpr std::size_t kMaxPlayerTracks = 500;

/// A name a track's file may have (without ".json"): 1 to 40 letters, digits, '_' or '-', not
/// starting with '-'. Nothing that could reach outside the folder or confuse a shell.
bool IsSafeTrackName(std::string_view name);

/// A safe name made from `title` ("Harbour Loop!" -> "Harbour_Loop"); "track" when nothing is left.
std::string TrackNameFrom(std::string_view title);

struct TrackFileResult {
    bool ok = false;
    /// What happened, for the player: "saved Harbour_Loop", "... refused: ...".
    std::string message;
    std::string name;                       ///< the track's file name, without ".json"
    std::optional<LevelDefinition> level;   ///< loads and imports: what was read
};

class PlayerTracks {
public:
    explicit PlayerTracks(std::filesystem::path dataFolder);

    /// "tracks" in the data folder.
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FileOf(std::string_view name) const;

    /// The names of the saved tracks, sorted; links and other files are left out.
    std::vector<std::string> List() const;
    /// Reads tracks/NAME.json. A draft that does not lay out still loads; a file that is not a
    /// level does not.
    TrackFileResult Load(std::string_view name) const;
    TrackFileResult Save(std::string_view name, const LevelDefinition& level);
    bool Remove(std::string_view name);

    /// Writes track `name` to `to` (atomically), as the one file another player imports.
    TrackFileResult Export(std::string_view name, const std::filesystem::path& to) const;
    /// Reads `from` as outside input and saves it as a track named after the file (a free name
    /// with "-2", "-3"... when that one is taken).
    TrackFileResult Import(const std::filesystem::path& from);

private:
    std::filesystem::path folder_;
};

}  // namespace stuntway::game
