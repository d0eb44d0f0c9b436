#pragma once
// One level button: open (its number shows and it can be pressed), offering the rewarded-video
// unlock, or locked. The unlock always opens the level after the highest open one of the
// current mode, whichever slot was pressed.
#include <memory>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Button;
class SceneObject;
}  // namespace stuntway

namespace stuntway::game {

class LevelSelection;
class SaveManager;

class LevelSlotTemplate : public Component {
public:
    /// The slot created last. A video unlock is paid to the slot that asked for it.
    static inline Ref<LevelSlotTemplate> instance;

    std::shared_ptr<DataManager> database;
    bool isLocked = false;
    bool isWatchVideo = false;
    Ref<SceneObject> levelNoUi;
    Ref<SceneObject> lockedUi;
    Ref<Button> watchAdBtn;
    /// The level's file exists but cannot be played: the slot shows `unavailableUi` instead of
    /// its number or lock, and its button never opens, whatever the progress says.
    bool isUnavailable = false;
    Ref<SceneObject> unavailableUi;

    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;

    void LevelSlotUpdate();
    /// Flags the level-unlock reward and asks for the rewarded video.
    void showRewardedVideo();
    /// The payout: one more open level in the current mode, once per video.
    void UnLockLevel();

private:
    Ref<LevelSelection> levelSelection;
    Ref<SaveManager> _saveManager;
};

}  // namespace stuntway::game
