#pragma once
// Turns a laid-out level into the objects of the gameplay scene: road and rail colliders with
// merged meshes, the trigger volumes with their components, breakable platforms, the jumps and
// coasters with their paths and camera stations, the drop zone, the start points, the racing
// line and the intro fly-over.
#include <memory>

#include "scenes/FinishCelebration.h"
#include "track/LevelCatalog.h"

namespace stuntway {
class Material;
class SceneObject;
}  // namespace stuntway

namespace stuntway::game {

/// The materials a track is drawn with; the road's is the game manager's shared track material.
struct GameplayTrackLook {
    std::shared_ptr<Material> road;
    std::shared_ptr<Material> rail;
    std::shared_ptr<Material> arch;
    std::shared_ptr<Material> glass;
    std::shared_ptr<Material> plastic;
    std::shared_ptr<Material> pickup;
    std::shared_ptr<Material> brakeMarks;
    std::shared_ptr<Material> chevrons;  ///< warning paint on ramps and jump take-offs
    std::shared_ptr<Material> support;   ///< the pillars under raised road
    FinishCelebrationLook celebration;   ///< what the finish arch celebrates with
};

struct GameplayLevelObjects {
    SceneObject* root = nullptr;   ///< the level object, made inactive
    SceneObject* start = nullptr;  ///< the player's start point
    // The level's AI car: its holder, start and destination; all empty for a level without one.
    SceneObject* aiHolder = nullptr;
    SceneObject* aiStart = nullptr;
    SceneObject* aiDestination = nullptr;
};

/// Builds `level` under `parent`. The level object starts inactive; the level manager decides.
/// `withIntro` adds the intro fly-over, which ends in the HUD's start buttons.
GameplayLevelObjects BuildLevelObjects(const LoadedLevel& level, const GameplayTrackLook& look,
                                       SceneObject& parent, bool withIntro = true);

/// A stand-in for a level whose file is missing or bad: an empty, inactive level object with a
/// start point, so the scene keeps every index.
GameplayLevelObjects BuildMissingLevel(LevelId id, SceneObject& parent);

}  // namespace stuntway::game
