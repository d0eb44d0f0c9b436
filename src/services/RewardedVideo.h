#pragma once
// The generic rewarded offer: a button asks for a video, and watching it to the end grants
// nothing beyond closing the one-reward-per-video latch.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway::game {

class RewardedVideo : public Component {
public:
    static inline Ref<RewardedVideo> instance;

    void OnCreate() override { instance = Self<RewardedVideo>(); }

    /// Bound to the offer's button.
    void showRewardedVideo();
    void GiveReward();
};

}  // namespace stuntway::game
