#pragma once
// The interface sprites, drawn from shapes at start-up in each colour theme and packed into one
// atlas per theme. Every theme holds the same names, so widgets switch themes by atlas alone.
#include <span>
#include <string_view>

#include "platform/render/ColorTheme.h"
#include "platform/render/SpriteAtlas.h"

namespace stuntway {

/// The names every theme atlas holds. Shapes are drawn facing right / up where they point.
/// white, bar, circle, ring and glow are drawn in white so widgets tint them with any colour;
/// the rest are drawn in the theme's colours (tint with white to keep them).
namespace sprite_names {
inline constexpr std::string_view kWhite = "white";          ///< solid white (4x4), for plain fills
inline constexpr std::string_view kPanel = "panel";          ///< rounded panel, 9-slice
inline constexpr std::string_view kButton = "button";        ///< rounded button, 9-slice
inline constexpr std::string_view kButtonPressed = "button_pressed";  ///< darker, 9-slice
inline constexpr std::string_view kBar = "bar";              ///< pill for bars and sliders, 9-slice
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kRing = "ring";
inline constexpr std::string_view kArrow = "arrow";          ///< points right
inline constexpr std::string_view kPedalGas = "pedal_gas";
inline constexpr std::string_view kPedalBrake = "pedal_brake";
inline constexpr std::string_view kSteeringWheel = "steering_wheel";
inline constexpr std::string_view kNitro = "nitro";          ///< nitro flame
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kCamera = "camera";
inline constexpr std::string_view kReset = "reset";
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kChest = "chest";
inline constexpr std::string_view kGlow = "glow";            ///< soft radial halo
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kCheck = "check";          ///< tick mark for toggles
inline constexpr std::string_view kKnob = "knob";            ///< slider handle
}  // namespace sprite_names

class SpriteArt {
public:
    /// Every name in sprite_names, in a fixed order.
    static std::span<const std::string_view> Names();

    /// Draws every sprite in `theme` and packs them; `scale` multiplies the base sizes
    /// (icons 128 px, panels 64 px at scale 1).
    static SpriteAtlas BuildAtlas(const ColorTheme& theme, float scale = 1.0f);
    /// One sprite's picture alone (for tests and tools); an unknown name gives an empty bitmap
    /// and a warning.
    static Bitmap Draw(std::string_view name, const ColorTheme& theme, float scale = 1.0f);
};

}  // namespace stuntway
