#pragma once
// What the race clock needs to know of a level, kept on the level's root object: which level it
// is, its medal times and its checkpoint gates in track order.
#include <string>
#include <vector>

#include "core/Medals.h"
#include "platform/engine/Component.h"
#include "track/LevelCatalog.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

class LevelRaceInfo : public Component {
public:
    LevelId level;
    /// The player's own track this is (its file name), or empty for a shipped level: best
    /// times and ghosts are kept apart from the level it stands in for.
    std::string playerTrack;
    MedalTimes medals;
    std::vector<Box> checkpoints;
};

/// The name its best time is kept under: "present:3", or "track:NAME" for a player's track.
std::string RecordName(const LevelRaceInfo& level);

/// Whether the way from `from` to `to` passes through `gate`: across its middle plane, from
/// its near side to its far side, within its width and height.
bool CrossesGate(const Box& gate, glm::vec3 from, glm::vec3 to);

}  // namespace stuntway::game
