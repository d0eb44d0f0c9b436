/*
 * Registers the offer with the adverts manager, then requests a video; the manager's callback
 * leads to GiveReward.
 */
#include "services/RewardedVideo.h"

#include "services/AdsManager.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {

void RewardedVideo::showRewardedVideo() {
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) return;
    ads->AskForReward(RewardOffer::RewardedVideo, *this, [self = Self<RewardedVideo>()] {
        // The component may be gone by the time the video ends.
        if (self) self->GiveReward();
    });
    // Until then the offer is registered, but no video is requested.
    if (!PluginsInitialization::isPluginInitialized) return;
    ads->ApplyMediationAlgoForRewardedVideos();
    PluginsInitialization::isRewarded = false;
}

void RewardedVideo::GiveReward() {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->isRewardedVideo = false;
    PluginsInitialization::isRewarded = true;
}

}  // namespace stuntway::game
