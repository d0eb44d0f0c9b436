#pragma once
// The scene's sky, drawn as a dome behind everything: a vertical gradient, a night gradient
// with stars, or an equirectangular texture. Shared like materials; set through RenderSettings.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace stuntway {

enum class SkyKind : std::uint8_t { Gradient, Night, Textured };

struct SkyMaterial {
    SkyKind kind = SkyKind::Gradient;
    glm::vec3 zenith{0.22f, 0.45f, 0.85f};
    glm::vec3 horizon{0.75f, 0.86f, 0.96f};
    glm::vec3 ground{0.35f, 0.38f, 0.40f};
    /// Higher keeps the horizon colour in a thinner band.
    float exponent = 1.6f;
    /// Night: share of sky cells that hold a star (0..1; around 0.01 reads as a clear night)
    /// and their brightness.
    float starDensity = 0.04f;
    float starBrightness = 1.0f;
    /// Sun disc (gradient and night skies; a moon at night): direction towards it and colour.
    glm::vec3 sunDirection{0.3f, 0.5f, 0.4f};
    glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
    /// 1 - cos of the disc's angular radius (0.0015 is about 3 degrees).
    float sunSize = 0.0015f;
    /// Textured: an equirectangular picture (u around, v down from the zenith) tinted.
    std::shared_ptr<Texture> texture;
    glm::vec3 tint{1.0f};

    static std::shared_ptr<SkyMaterial> MakeGradient(glm::vec3 zenith, glm::vec3 horizon, glm::vec3 ground);
    static std::shared_ptr<SkyMaterial> MakeNight(glm::vec3 zenith, glm::vec3 horizon, float starDensity);
    static std::shared_ptr<SkyMaterial> MakeTextured(std::shared_ptr<Texture> texture, glm::vec3 tint = glm::vec3(1.0f));

    /// The colour the dome shows looking along `direction` (used for clear colour and tests).
    glm::vec3 ColorToward(glm::vec3 direction) const;
};

}  // namespace stuntway
