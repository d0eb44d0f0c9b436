#pragma once
// The environment of the level being played: ground, sun, sky and air in the level's look, and
// the scenery its dressing calls for around the track (city blocks, trees, rocks; wrecks and
// rusted towers; neon spires and pylons), kept clear of the track and its camera stations.
#include "core/GameSetting.h"
#include "track/LevelCatalog.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

struct GameplayArt;

/// Builds the environment root of `mode`, inactive; the level manager shows the current mode's.
/// `level` is the mode's level at `levelIndex`, the one a load of the scene plays; without one
/// (a level not made yet) the mode's own look stands on bare ground.
SceneObject& BuildModeEnvironment(GameSetting mode, const LoadedLevel* level, int levelIndex,
                                  const GameplayArt& art);

}  // namespace stuntway::game
