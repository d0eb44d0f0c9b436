#pragma once
// The walkable surface the AI cars drive on, and the level checker's test that a level's AI car
// can reach its destination on it.
#include <memory>
#include <vector>

#include "platform/nav/NavBuildSettings.h"
#include "track/LevelCatalog.h"
#include "track/LevelFileError.h"

namespace stuntway {
class NavMesh;
}

namespace stuntway::game {

/// The surface settings of the gameplay scene: a car on a road between rails.
NavBuildSettings AiSurfaceSettings();

/// The surface the gameplay scene builds for `layout`: its solid pieces, with the game's settings.
std::unique_ptr<NavMesh> BuildLevelSurface(const TrackLayout& layout);

/// Errors of `level`'s file when its AI car cannot drive from its start to its destination;
/// none for a level without an AI car.
std::vector<LevelFileError> CheckAiRoute(const LoadedLevel& level);

}  // namespace stuntway::game
