#pragma once
// The advertising network stand-in: banners, interstitials and the shared rewarded video with
// configurable fill, latency and failure; loads fail while the network is not reachable. Shown
// adverts are real overlays above every scene (see AdOverlay). As an engine system it runs its
// loads and countdowns on real time each frame; every event reaches the game through the
// main-thread queue, at the start of a later frame. Add it with
// `engine.AddSystem<StandInAdNetwork>(ReachabilityOf(app), settings)`.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/sdk/AdLoader.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/BannerLayer.h"
#include "platform/sdk/ReachabilitySource.h"
#include "platform/sdk/StandInAdParts.h"
#include "platform/sdk/StandInAdSettings.h"

namespace stuntway {

class StandInRewardedVideo;

class StandInAdNetwork final : public EngineSystem, public AdNetwork {
public:
    explicit StandInAdNetwork(ReachabilitySource reachability, const StandInAdSettings& settings = {});
    ~StandInAdNetwork() override;

    void OnAnimate(double scaledDelta, double realDelta) override;

    [[nodiscard]] std::unique_ptr<BannerView> CreateBanner(std::string unitId, BannerSize size,
                                                           AdPosition position) override;
    [[nodiscard]] std::unique_ptr<Interstitial> CreateInterstitial(std::string unitId) override;
    RewardedVideo& SharedRewardedVideo() override;

    /// Replaces the behaviour (settings screens, tests); loads under way get the new outcome
    /// rules, and the fill sequence starts over.
    void Configure(const StandInAdSettings& settings);
    const StandInAdSettings& Settings() const { return settings_; }

    /// The platform's back action: closes the advert on screen at once. A rewarded video that
    /// has not run to its end reports no reward.
    void CloseShownAdvert() { overlay_.Close(); }
    bool IsAdvertShown() const override { return overlay_.IsOpen(); }
    std::size_t PendingLoads() const { return loader_.Pending(); }

private:
    StandInAdParts Parts();

    StandInAdSettings settings_;
    AdLoader loader_;
    AdOverlay overlay_;
    BannerLayer banners_;
    std::unique_ptr<StandInRewardedVideo> rewarded_;
};

}  // namespace stuntway
