/*
 * Turns a slot's three flags into what its button shows, and runs the rewarded-video unlock from
 * tap to payout. A tap registers UnLockLevel with the ads controller and requests a video; the
 * payout raises the open level, saves, then has the level selection mark its slots again. The
 * shared isRewarded flag links the two halves: the request clears it and the payout sets it.
 */
#include "menus/LevelSlotTemplate.h"

#include "core/ProgressLimits.h"
#include "core/SaveManager.h"
#include "menus/LevelSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {

void LevelSlotTemplate::OnCreate() {
    instance = Self<LevelSlotTemplate>();
    _saveManager = SaveManager::Instance();
}

void LevelSlotTemplate::OnActivate() {
    LevelSlotUpdate();
}

void LevelSlotTemplate::OnFirstFrame() {
    levelSelection = FindObjectOfType<LevelSelection>();
    if (!watchAdBtn) return;
    watchAdBtn->onClick.RemoveAllListeners();
    // The listener holds a Ref and tests it before use, so a click does nothing once the slot is
    // gone.
    watchAdBtn->onClick.AddListener([self = Self<LevelSlotTemplate>()] {
        if (self) self->showRewardedVideo();
    });
}

// The flags are ranked: isUnavailable beats isLocked, and isWatchVideo matters only while locked.
// Locked with isWatchVideo shows the video button alone; locked without it shows the lock alone.
void LevelSlotTemplate::LevelSlotUpdate() {
    const bool playable = !isLocked && !isUnavailable;
    if (watchAdBtn) watchAdBtn->Object().SetActive(isLocked && isWatchVideo && !isUnavailable);
    if (auto* own = Object().GetComponent<Button>()) own->SetInteractable(playable);
    if (levelNoUi) levelNoUi->SetActive(playable);
    if (lockedUi) lockedUi->SetActive(isLocked && !isWatchVideo && !isUnavailable);
    if (unavailableUi) unavailableUi->SetActive(isUnavailable);
}

void LevelSlotTemplate::showRewardedVideo() {
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) {
        Log().info("LevelSlotTemplate: no advertising controller; no video to unlock a level");
        return;
    }
    ads->AskForReward(RewardOffer::LevelUnlock, *this, [self = Self<LevelSlotTemplate>()] {
        if (self) self->UnLockLevel();
    });
    if (!PluginsInitialization::isPluginInitialized) return;
    ads->ApplyMediationAlgoForRewardedVideos();
    PluginsInitialization::isRewarded = false;
}

void LevelSlotTemplate::UnLockLevel() {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->isLevelUnlockReward = false;
    // A repeated callback for the same video stops here, before a second level is opened or saved.
    if (PluginsInitialization::isRewarded) return;
    // The video unlock may be offered on the last slot too: keep the field within the mode.
    RaiseOpenLevel(*database, database->currentGameMode);
    TraceEvent("RewardGranted", {RewardOfferName(RewardOffer::LevelUnlock)});
    if (_saveManager) _saveManager->SaveProgress();
    if (levelSelection) levelSelection->InitializeLevelSelection();
    PluginsInitialization::isRewarded = true;
}

}  // namespace stuntway::game
