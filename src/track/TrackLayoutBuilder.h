#pragma once
// Lays a level's segments end to end and makes the track's geometry as plain data: road and
// rail boxes, trigger volumes, breakable platforms, scripted sections, the drop zone under it
// all, the start points and the racing line with its target speeds.
#include <string_view>
#include <vector>

#include "track/LevelDefinition.h"
#include "track/LevelFileError.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

/// How the racing line's speeds are planned; defaults suit every car of the game.
struct TrackBuildSettings {
    float cruiseSpeed = 26.0f;  ///< m/s on open road, below the 105 km/h left after a brake zone
    float lateralGrip = 6.0f;   ///< m/s² of cornering the planned speeds ask for
    float braking = 5.0f;       ///< m/s² of slowing down the planned speeds ask for
    float pointSpacing = 2.0f;  ///< metres between racing-line points
    float railHeight = 0.7f;
    float roadThickness = 1.0f;
};

struct TrackBuildResult {
    TrackLayout layout;
    std::vector<LevelFileError> errors;  ///< a layout that cannot be driven; empty when it can
};

/// `fileName` names the level in the errors.
[[nodiscard]] TrackBuildResult BuildTrackLayout(const LevelDefinition& level, std::string_view fileName,
                                                const TrackBuildSettings& settings = {});

/// The speed a car must leave a lip at, at `launchAngle` radians above level, to clear `distance`
/// metres and land `drop` metres lower; 0 when it cannot be cleared at any speed.
float RequiredLaunchSpeed(float distance, float drop, float launchAngle);

}  // namespace stuntway::game
