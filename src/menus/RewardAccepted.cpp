#include "menus/RewardAccepted.h"

#include <string>

#include "core/ProgressLimits.h"
#include "core/SaveManager.h"
#include "menus/DailyReward.h"
#include "menus/RewardTiming.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "track/Vibrate.h"

namespace stuntway::game {

namespace {

constexpr std::string_view kOpenChest = "OpenChest";

}  // namespace

void RewardAccepted::OnActivate() {
    // Without this a second claim in one visit would show a chest that cannot be tapped and
    // a screen with no way out.
    if (tapButton) tapButton->SetInteractable(true);
    if (closeBtn) closeBtn->SetActive(false);
    if (treasureChest) treasureChest->SetBool(kOpenChest, false);
}

void RewardAccepted::UpdatePanel() {
    if (tapButton) tapButton->SetInteractable(false);
    Vibrate::PerformeVibration(kOpenVibration);
    if (treasureChest) treasureChest->SetBool(kOpenChest, true);
    CallAfter(kRevealDelay, [this] { UpdateWithDelay(); });
    CallAfter(closeDelay, [this] { CloseRewardAccepted(); });
}

void RewardAccepted::UpdateWithDelay() {
    if (closeBtn) closeBtn->SetActive(true);
    for (const Ref<ParticleSystem>& effect : rewardEffect) {
        if (effect) effect->Play();
    }
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && audio->soundClips) {
        audio->PlaySFX(audio->soundClips->coinsSfx);
    }
    AddReward();
}

void RewardAccepted::AddReward() {
    DailyReward* calendar = DailyReward::Instance().Get();
    const std::optional<int> day = calendar ? calendar->TakeUnpaidClaim() : std::nullopt;
    // Paid once per claim, however often the chest is opened.
    const int cash = day ? reward_timing::CashForDay(*day) : 0;
    if (database && cash > 0) {
        CreditWallet(*database, cash, "DailyReward");
        // Saved at once: a player who quits right after the chest keeps the cash.
        if (SaveManager* save = SaveManager::Instance()) save->SaveProgress();
    }
    if (displayText) displayText->text = "You have earned " + std::to_string(cash) + " cash";
}

void RewardAccepted::CloseRewardAccepted() {
    if (mainMenu) {
        mainMenu->SetActive(false);
        mainMenu->SetActive(true);
    }
    Object().SetActive(false);
}

}  // namespace stuntway::game
