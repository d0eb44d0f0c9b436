#pragma once
// The advert unit identifiers of the game, for testing and for production. The testing ones are
// neutral names the stand-in accepts; a real network's adapter replaces them with its own
// test units. Production values belong to the game's account at the network.
#include <string>

namespace stuntway {

struct AdUnitIds {
    /// The app at the network; the game does not pass it to loads.
    std::string app;
    std::string banner;
    std::string rectangularBanner;
    std::string interstitial;
    std::string crossPromotion;
    std::string rewardedVideo;
};

struct AdSettings {
    /// Testing mode shows test adverts only: one banner unit serves both banners and one
    /// interstitial unit both interstitials.
    AdUnitIds testing{
        .app = "test-app",
        .banner = "test-banner",
        .rectangularBanner = "test-banner",
        .interstitial = "test-interstitial",
        .crossPromotion = "test-interstitial",
        .rewardedVideo = "test-rewarded",
    };
    AdUnitIds production{
        .app = "stuntway-app",
        .banner = "stuntway-banner-top",
        .rectangularBanner = "stuntway-banner-rectangle",
        .interstitial = "stuntway-interstitial",
        .crossPromotion = "stuntway-cross-promotion",
        .rewardedVideo = "stuntway-rewarded",
    };

    const AdUnitIds& InUse(bool testingMode) const { return testingMode ? testing : production; }
};

}  // namespace stuntway
