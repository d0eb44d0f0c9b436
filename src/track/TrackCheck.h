#pragma once
// The level checker's rules that need no run, over a player's track: every value and chain rule
// of the file, the layout (gaps that can be cleared, road that keeps clear of itself, cameras
// that see each jump and ride) and the AI car's route. Each fault names the segment it is about.
#include <optional>
#include <string_view>
#include <vector>

#include "track/LevelCatalog.h"
#include "track/LevelFileError.h"

namespace stuntway::game {

struct TrackCheck {
    std::vector<LevelFileError> errors;
    /// The track ready to play; set when there are no errors.
    std::optional<LoadedLevel> level;

    bool Passes() const { return errors.empty() && level.has_value(); }
    /// The messages about segment `index` (-1: about the track as a whole).
    std::vector<std::string> MessagesFor(int index) const;
};

/// Checks a level file's text. `name` is the player's track it is (empty for any other file):
/// it names the file in the messages and keeps the track's best times and ghost its own.
/// The track stands in for the first level of its era (the present when the file names none).
TrackCheck CheckTrackText(std::string_view text, std::string_view name);
TrackCheck CheckTrack(const LevelDefinition& level, std::string_view name);

}  // namespace stuntway::game
