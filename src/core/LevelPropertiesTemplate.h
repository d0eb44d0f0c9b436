#pragma once
// Cash reward and countdown seconds per level index of one mode.
#include <string>
#include <vector>

#include "core/GameSetting.h"

namespace stuntway::game {

struct LevelPropertiesTemplate {
    std::string name;  ///< label for the inspector only
    GameSetting gameMode = GameSetting::present;
    std::vector<int> levelsRewards;
    std::vector<float> levelTime;
};

}  // namespace stuntway::game
