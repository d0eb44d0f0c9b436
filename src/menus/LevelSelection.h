#pragma once
// The level-selection screen: shows the panel of the current mode and marks its slots (open up
// to the highest open level, a highlight on it, the video unlock on the next one); a level button
// records the level and goes on to the garage.
#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "menus/GameModeLevelData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SoundAssetsManager.h"

namespace stuntway::game {

class LevelSelection : public Component {
public:
    static inline Ref<LevelSelection> instance;

    std::shared_ptr<DataManager> database;
    std::shared_ptr<SoundAssetsManager> soundAssets;
    std::vector<GameModeLevelData> levelPanelsData;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnActivate() override;

    /// Shows the current mode's panel and, when the mode is open, marks its slots.
    void InitializeLevelSelection();
    /// Opens slots 0..levelsToUnLock (clamped to the last slot) and offers the video on the next.
    void UpdateLevels(GameModeLevelData& chosenLevelData, int levelsToUnLock);
    /// `i` is the one-based level number the button shows.
    void LevelButton(int i);
    void GoBack();
    void ClipSound();
};

}  // namespace stuntway::game
