#include "hud/DoubleReward.h"

#include <string>

#include "hud/LevelComplete.h"
#include "hud/OfferTimer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/NetworkReachable.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {
void DoubleReward::OnActivate() {
    pauseTimer = false;
    if (noInternet) noInternet->SetActive(false);
    if (nothanksBtn) {
        nothanksBtn->onClick.AddListener([self = Self<DoubleReward>()] {
            if (self) self->CancelDoubleReward();
        });
    }
    StartRoutine(DrainOfferBar(progressImage, static_cast<float>(kOfferSeconds),
                               [self = Self<DoubleReward>()] { return self && self->pauseTimer; }));
    StartRoutine(RunTimer(kOfferSeconds));
}

void DoubleReward::OnDeactivate() {
    // Each activation adds a listener; without this a reopened offer would react several times to
    // one click. Listeners added elsewhere are dropped as well.
    if (nothanksBtn) nothanksBtn->onClick.RemoveAllListeners();
}

Routine DoubleReward::RunTimer(int totalTime) {
    int remaining = totalTime;
    co_await RealSeconds(1.0f);
    while (remaining > 0) {
        // The count holds while the offer's video plays over it: a player who watches to the
        // end comes back to the reward, not to a closed offer and an interstitial.
        co_await Until([] { return !OfferVideoOnScreen(); });
        --remaining;
        if (countdownDisplay) countdownDisplay->text = std::to_string(remaining);
        co_await RealSeconds(1.0f);
    }
    // A video started in the last second ends before the offer does: watched to the end it pays
    // (and closes the offer), closed early it leaves the offer to run out here.
    co_await Until([] { return !OfferVideoOnScreen(); });
    CancelDoubleReward();
}

void DoubleReward::ShowRewardedVideo() {
    if (!IsActiveAndEnabled()) return;  // the offer has closed: its button is gone
    if (!NetworkReachable()) {
        if (noInternet) noInternet->SetActive(true);
        CallAfter(kNoInternetSeconds, [this] { CancelDoubleReward(); });
        return;
    }
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) {
        Log().info("DoubleReward: no advertising controller; no video");
        return;
    }
    ads->AskForReward(RewardOffer::DoubleReward, *this, [self = Self<DoubleReward>()] {
        if (self) self->GiveReward();
    });
    pauseTimer = true;
    if (!PluginsInitialization::isPluginInitialized) return;
    ads->ApplyMediationAlgoForRewardedVideos();
    PluginsInitialization::isRewarded = false;
}

void DoubleReward::GiveReward() {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->isDoubleReward = false;
    // A reward for a closed offer is refused, as the second chance refuses it: the offer has
    // been declined or has run out, and its buttons lead on.
    if (!IsActiveAndEnabled()) {
        Log().info("DoubleReward: the reward came after the offer closed; nothing granted");
        return;
    }
    if (!PluginsInitialization::isRewarded) {
        if (levelComplete) levelComplete->DoubleReward();
        PluginsInitialization::isRewarded = true;
    }
    DisableSelf();
}

void DoubleReward::CancelDoubleReward() {
    // The no-network call falls due after the offer may have closed by its countdown.
    if (!IsActiveAndEnabled()) return;
    // Never under the offer's own video, and never an interstitial over it.
    if (OfferVideoOnScreen()) return;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ApplyMediationAlgoForInterstitials();
    DisableSelf();
}

void DoubleReward::DisableSelf() {
    if (levelComplete) levelComplete->EnableButtons();
    Object().SetActive(false);
}

}  // namespace stuntway::game
