#pragma once
// The advertising network as the game reaches it. A real network's adapter or the stand-in
// implements it; the running engine's network is `engine.GetSystem<AdNetwork>()`.
#include <memory>
#include <string>

#include "platform/sdk/BannerView.h"
#include "platform/sdk/Interstitial.h"
#include "platform/sdk/RewardedVideo.h"

namespace stuntway {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// A new banner, owned by the caller; the network must outlive it.
    [[nodiscard]] virtual std::unique_ptr<BannerView> CreateBanner(std::string unitId, BannerSize size,
                                                                   AdPosition position) = 0;
    /// A new interstitial, owned by the caller; the network must outlive it.
    [[nodiscard]] virtual std::unique_ptr<Interstitial> CreateInterstitial(std::string unitId) = 0;
    /// The one rewarded video, owned by the network.
    virtual RewardedVideo& SharedRewardedVideo() = 0;
    /// A full-screen advert (an interstitial or a video) is on screen now.
    virtual bool IsAdvertShown() const = 0;
};

}  // namespace stuntway
