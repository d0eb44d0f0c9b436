#pragma once
// The three era modes. Stored as a 32-bit integer wherever it is saved or compared, so a value
// outside the three names can reach code that reads stored data; such code treats it as "no mode".
#include <cstdint>
#include <string_view>

namespace stuntway::game {

enum class GameSetting : std::int32_t {
    present = 0,
    PostApocalyptic = 1,
    future = 2,
};

/// The mode number shown to the player and to analytics: the value plus one.
constexpr int ModeNumber(GameSetting mode) {
    return static_cast<int>(mode) + 1;
}

/// The mode's name on the mode and level selection screens.
constexpr std::string_view ModeTitle(GameSetting mode) {
    switch (mode) {
        case GameSetting::present:
            return "Present";
        case GameSetting::PostApocalyptic:
            return "Retro";
        case GameSetting::future:
            return "Futuristic";
    }
    return "?";
}

/// True for the three named modes.
constexpr bool IsKnownMode(GameSetting mode) {
    return mode == GameSetting::present || mode == GameSetting::PostApocalyptic ||
           mode == GameSetting::future;
}

}  // namespace stuntway::game
