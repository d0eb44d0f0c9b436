#pragma once
// The vocabulary shared by every advertising network: banner sizes and positions, the request a
// load carries and the reward a rewarded video reports.
#include <string>

namespace stuntway {

enum class BannerSize {
    /// The full width of the screen, as tall as the screen's class asks for.
    SmartBanner,
    /// The 300x250 box.
    MediumRectangle,
};

enum class AdPosition { Top, BottomLeft };

/// What a load asks the network for. The game sends empty requests; a real adapter maps the
/// fields it knows.
struct AdRequest {
    /// Words that describe the content around the advert.
    std::string keywords;
};

/// What a rewarded video reports when it has been watched to the end.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

}  // namespace stuntway
