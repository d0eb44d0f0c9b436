#pragma once
// The scene's record of one mode's level panel: the mode, the panel and its slots, level 0
// first. Each slot is the level button and the highlight shown on the newest open level.
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

class DataManager;
class LevelSlotTemplate;

struct LevelSlot {
    Ref<LevelSlotTemplate> levelObj;
    Ref<SceneObject> glowEffect;
};

struct GameModeLevelData {
    std::string name;  ///< a label for the inspector only
    GameSetting gameModeForThisPanel = GameSetting::present;
    Ref<SceneObject> gameModePanel;
    std::vector<LevelSlot> levelsContainer;
};

/// The zero-based index of the highest open level of `mode`; -1 for an unknown mode.
int OpenLevelIndex(const DataManager& database, GameSetting mode);

}  // namespace stuntway::game
