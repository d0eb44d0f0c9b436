#pragma once
// Scene-wide look: the sky, the fog and the ambient light. Scene builders set it and game code
// changes it at run time (a night level, a fog bank); the renderer reads it every frame.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/SkyMaterial.h"

namespace stuntway {

enum class FogMode : std::uint8_t { Off, Linear, Exponential };

struct FogSettings {
    FogMode mode = FogMode::Off;
    glm::vec3 color{0.7f, 0.78f, 0.86f};
    float start = 60.0f;     ///< linear: distance where fog begins
    float end = 400.0f;      ///< linear: distance of full fog
    float density = 0.006f;  ///< exponential: 1 - exp(-density x distance)

    /// 0 (clear) .. 1 (all fog) at `distance` from the camera.
    float Amount(float distance) const;
};

/// Sun shadows from a depth map over a square in front of the camera: what is near the player
/// (the car, the road under it and ahead) shadows what lies below it. The default square is
/// 64 m across at 10 cm a texel: the car and the road's shadow below it, for a map small enough
/// that software GL draws it in a fraction of a frame.
struct ShadowSettings {
    bool enabled = false;
    int resolution = 640;     ///< texels along a side of the depth map
    float extent = 32.0f;     ///< half the side of the shadowed square, metres
    float strength = 0.65f;   ///< share of the sunlight a shadow takes away
};

class RenderSettings {
public:
    std::shared_ptr<SkyMaterial> sky = std::make_shared<SkyMaterial>();
    FogSettings fog;
    ShadowSettings shadows;
    glm::vec3 ambient{0.38f, 0.42f, 0.5f};

    /// The running engine's render settings (its RenderSystem's). Without a RenderSystem a
    /// process-wide instance stands in so game code never needs to check.
    static RenderSettings& Current();
    /// Back to defaults (a new scene starts from here unless its builder sets them).
    void Reset();
};

}  // namespace stuntway
