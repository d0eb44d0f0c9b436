#include "hud/GetAnotherChance.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "hud/OfferTimer.h"
#include "hud/UiManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/NetworkReachable.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {
void GetAnotherChance::OnActivate() {
    // The offer that opens is the one on screen; a reward goes to it.
    instance = Self<GetAnotherChance>();
    PauseTimer = false;
    _givingUp = false;
    _granted = false;
    if (noConnection) noConnection->SetActive(false);
    if (RewardedVidBtn) RewardedVidBtn->SetActive(true);
    if (nothanksBtn) {
        nothanksBtn->onClick.AddListener([self = Self<GetAnotherChance>()] {
            if (self) self->LevelFailCall(0.0f);
        });
        nothanksBtn->Object().SetActive(false);
    }
    StartRoutine(DrainOfferBar(progressImage, static_cast<float>(kOfferSeconds),
                               [self = Self<GetAnotherChance>()] { return self && self->PauseTimer; }));
    StartRoutine(RunTimer(static_cast<float>(kOfferSeconds)));
}

void GetAnotherChance::OnDeactivate() {
    if (nothanksBtn) nothanksBtn->onClick.RemoveAllListeners();
}

Routine GetAnotherChance::RunTimer(float totalTime) {
    float remaining = totalTime;
    const float half = totalTime * 0.5f;
    co_await RealSeconds(1.0f);
    while (remaining > 0.0f) {
        // The count holds while the offer's video plays over it, so a player who watches to the
        // end is not given up meanwhile.
        co_await Until([] { return !OfferVideoOnScreen(); });
        if (!PauseTimer) {
            remaining -= 1.0f;
            if (remaining == half && nothanksBtn) nothanksBtn->Object().SetActive(true);
            if (countdownDisplay) countdownDisplay->text = std::to_string(static_cast<int>(remaining));
        }
        co_await RealSeconds(1.0f);
    }
    // A video started in the last second ends before the level is given up.
    co_await Until([] { return !OfferVideoOnScreen(); });
    LevelFailCall(0.0f);
}

void GetAnotherChance::ShowRewardedVideo() {
    // A level being given up takes no video: it would play for an offer that is closing.
    if (!IsActiveAndEnabled() || _givingUp) return;
    if (!NetworkReachable()) {
        PauseTimer = true;
        if (RewardedVidBtn) RewardedVidBtn->SetActive(false);
        if (noConnection) noConnection->SetActive(true);
        LevelFailCall(kNoConnectionSeconds);
        return;
    }
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) {
        Log().info("GetAnotherChance: no advertising controller; no video");
        return;
    }
    ads->AskForReward(RewardOffer::AnotherChance, *this, [self = Self<GetAnotherChance>()] {
        if (self) self->GiveReward();
    });
    if (!PluginsInitialization::isPluginInitialized) return;
    ads->ApplyMediationAlgoForRewardedVideos();
    PluginsInitialization::isRewarded = false;
}

void GetAnotherChance::GiveReward() {
    // The ads manager's flag is cleared before the checks, so it is reset even when nothing is
    // granted.
    if (AdsManager* ads = AdsManager::instance.Get()) ads->isAnotherChanceReward = false;
    if (PluginsInitialization::isRewarded) return;
    // A level already given up stays lost: the failure has been booked and its dialogue shown.
    if (!IsActiveAndEnabled() || _givingUp) {
        Log().info("GetAnotherChance: the reward came after the level was given up; nothing granted");
        return;
    }
    Grant();
    PluginsInitialization::isRewarded = true;
}

void GetAnotherChance::Grant() {
    _granted = true;
    Time::SetScale(1.0f);
    GameManager* manager = GameManager::Instance.Get();
    switch (rewardType) {
        case RewardType::RewardAnotherLife:
            StartRoutine(GameManager::PlayerDropedActionCall(0.0f));
            break;
        case RewardType::RewardExtraTime:
            if (manager) manager->BonusLevelTime();
            break;
        case RewardType::RewardExtraHealth:
            if (manager) manager->BonusHealth();
            break;
    }
    if (UiManager* hud = UiManager::Instance.Get(); hud && hud->HudMasterPanel)
        hud->HudMasterPanel->SetActive(true);
    CallAfter(kCloseDelaySeconds, [this] { DisableMySelf(); });
}

void GetAnotherChance::LevelFailCall(float delay) {
    // The decline button and the countdown's end can meet: the level is given up once. A level
    // whose reward was granted goes on, even when the countdown ends in the panel's last 0.1 s.
    if (_givingUp || _granted) return;
    _givingUp = true;
    StartRoutine(LevelFailRoutine(delay));
}

Routine GetAnotherChance::LevelFailRoutine(float delay) {
    co_await RealSeconds(delay);
    // Not given up under a video on screen, whoever started it.
    co_await Until([] { return !OfferVideoOnScreen(); });
    Time::SetScale(1.0f);
    StartRoutine(GameManager::GameOverActionCall(0.0f));
    CallAfter(kCloseDelaySeconds, [this] { DisableMySelf(); });
}

}  // namespace stuntway::game
