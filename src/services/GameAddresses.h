#pragma once
// The web addresses the game opens. Placeholders on a reserved domain until the published
// pages exist; the browser opener accepts only http(s) addresses.
#include <string_view>

namespace stuntway::game::addresses {

inline constexpr std::string_view kPrivacyPolicy = "https://stuntway.example/privacy";

}  // namespace stuntway::game::addresses
