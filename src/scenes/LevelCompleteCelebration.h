#pragma once
// The level-complete panel's celebration, built beside its figures: the row of stars the run
// earned, the portrait of the player's car in its own paint, and confetti over the panel.
#include "platform/render/ColorTheme.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

/// Fills the left column of the level-complete `panel` (inside the dialogue `root`, which
/// carries the celebration and opens it) for the car numbered `carNumber`.
void BuildLevelCompleteCelebration(SceneObject& root, SceneObject& panel, ThemeId theme, int carNumber);

}  // namespace stuntway::game
