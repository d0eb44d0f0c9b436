#pragma once
// How much of the picture a machine can afford. The highest level is the game as designed; the
// lower ones shed what a software or phone GPU pays for in fill and vertex work (the scene's
// pixel count, the shadow map, far scenery, particles) and keep all that the player reads:
// the road, the cars, the interface at the window's full resolution.
#include <cstdint>
#include <optional>
#include <string_view>

namespace stuntway {

enum class QualityLevel : std::uint8_t { Low, Medium, High };

inline constexpr QualityLevel kLowestQuality = QualityLevel::Low;
inline constexpr QualityLevel kHighestQuality = QualityLevel::High;

struct RenderQuality {
    /// Share of the scene's shadow-map resolution; 0 draws no shadows.
    float shadowScale = 1.0f;
    /// Share of the window's width and height the 3D scene is drawn at (then scaled up); the
    /// interface always draws at the full resolution.
    float renderScale = 1.0f;
    /// Share of the scenery props a level builds.
    float sceneryDensity = 1.0f;
    /// Share of the particles a system emits.
    float particleShare = 1.0f;
    /// Share of each camera's far clipping distance.
    float farShare = 1.0f;

    static RenderQuality Of(QualityLevel level);
    /// The running engine's (its RenderSystem's); the highest level without one.
    static const RenderQuality& Current();
};

std::string_view QualityName(QualityLevel level);
/// "low", "medium" or "high"; nullopt for anything else.
std::optional<QualityLevel> QualityFromName(std::string_view name);

}  // namespace stuntway
