#pragma once
// The rewarded offers of the gameplay HUD's result panels: the double reward inside the
// level-complete panel and the second chance on each failure panel.
#include "hud/GetAnotherChance.h"
#include "platform/render/ColorTheme.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

class LevelComplete;

/// The double-reward offer over the lower part of the level-complete `panel`, hidden until
/// `screen` opens it.
void BuildDoubleRewardOffer(SceneObject& panel, LevelComplete& screen, ThemeId theme);

/// The second-chance offer of a failure `panel`: the reward it buys, the countdown with its
/// bar, the watch button and the decline button ("NoThanks").
void BuildSecondChanceOffer(SceneObject& panel, RewardType type, ThemeId theme);

}  // namespace stuntway::game
