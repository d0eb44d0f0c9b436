#pragma once
#include <string>

#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/RewardedVideo.h"
#include "platform/sdk/StandInAdParts.h"

namespace stuntway {

/// The stand-in network's shared rewarded video: shown on the full-screen overlay with a
/// countdown; the reward is reported when the countdown ends, and the close control appears
/// only then. Closed early (the back action), it reports no reward.
class StandInRewardedVideo final : public RewardedVideo {
public:
    explicit StandInRewardedVideo(StandInAdParts parts) : parts_(parts) {}

    void Load(const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded() const override { return load_.IsLoaded(); }
    void Show() override;

private:
    StandInAdParts parts_;
    /// The unit of the video that is loaded (or loading).
    std::string unitId_;
    AdToken token_ = std::make_shared<int>();
    AdLoadState load_{token_, Loaded, FailedToLoad};
};

}  // namespace stuntway
