#pragma once
// The web addresses the game opens. Placeholders on a reserved domain until the published
// pages exist; the browser opener accepts only http(s) addresses.
#include <string_view>

namespace stuntway::game::addresses {

inline constexpr std::string_view kPrivacyPolicy = "https://stuntway.example/privacy";
/// This game's store page (rate us) and the maker's page of other games (more games).
inline constexpr std::string_view kStorePage = "https://stuntway.example/store/stuntway";
inline constexpr std::string_view kMakerStorePage = "https://stuntway.example/store";
/// The store's page of a game up to its package identifier. No cross-promotion host is
/// shipped: bundles are fetched only from one named on the command line.
inline constexpr std::string_view kAppDetails = "https://stuntway.example/store/details?id=";

}  // namespace stuntway::game::addresses
