/*
 * Plays the shared rewarded video on the overlay and turns what happens there into events. Each
 * one is posted through PostWhileAlive, so none is raised inside Show itself.
 */
#include "platform/sdk/StandInRewardedVideo.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace stuntway {

void StandInRewardedVideo::Load(const AdRequest&, const std::string& unitId) {
    // A second request is dropped, so unitId_ keeps naming the video under way.
    if (load_.IsLoading()) return;
    unitId_ = unitId;
    load_.Start(parts_.loader, unitId_);
}

void StandInRewardedVideo::Show() {
    if (!load_.IsLoaded()) {
        Log().warn("ads: rewarded video shown before it loaded");
        return;
    }
    if (parts_.overlay.IsOpen()) {
        // Closed all the same, so whoever waits for the video's end is not left waiting.
        Log().warn("ads: rewarded video not shown: another advert is on screen");
        PostWhileAlive(token_, [this] { Closed.Raise(); });
        return;
    }
    load_.Consume();
    PostWhileAlive(token_, [this] { Opening.Raise(); });
    PostWhileAlive(token_, [this] { Started.Raise(); });
    // The overlay's callbacks hold this weak copy because they may run after the video is gone,
    // when token_ could not be read.
    const std::weak_ptr<int> token = token_;
    FullScreenCallbacks callbacks{
        .earned =
            [this, token, reward = parts_.settings.reward] {
                PostWhileAlive(token, [this, reward] { Rewarded.Raise(reward); });
            },
        .clicked = [this, token] { PostWhileAlive(token, [this] { LeftApplication.Raise(); }); },
        .closed = [this, token] { PostWhileAlive(token, [this] { Closed.Raise(); }); },
    };
    // Opening and Started are already queued here, so a refusal still posts Closed to complete the
    // sequence.
    if (!parts_.overlay.Open(FullScreenKind::RewardedVideo, unitId_, parts_.settings.rewardedCountdownSeconds,
                             std::move(callbacks), Time::RealNow())) {
        PostWhileAlive(token_, [this] { Closed.Raise(); });
    }
}

}  // namespace stuntway
