#pragma once
// The environment of one mode: ground, sun and the scenery around every track of the mode
// (city blocks, trees and boulders; wrecks and rusted towers; neon towers), kept clear of the
// tracks themselves.
#include <vector>

#include "core/GameSetting.h"
#include "track/TrackLayout.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

struct GameplayArt;

/// Builds the mode's environment root, inactive; the level manager shows the current mode's.
SceneObject& BuildModeEnvironment(GameSetting mode, const std::vector<const TrackLayout*>& tracks,
                                  const GameplayArt& art);

}  // namespace stuntway::game
