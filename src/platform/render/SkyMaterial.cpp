/*
 * Builds skies from a few colours or a picture and answers on the CPU what colour a sky has in a
 * direction. The factories start from the struct's defaults and change only what their kind needs.
 * ColorToward repeats formulas of kSkyFragment, so a change to one must be made in the other; sun,
 * stars and fog are left out.
 */
#include "platform/render/SkyMaterial.h"

#include <algorithm>
#include <cmath>

namespace stuntway {

std::shared_ptr<SkyMaterial> SkyMaterial::MakeGradient(glm::vec3 zenith, glm::vec3 horizon, glm::vec3 ground) {
    auto sky = std::make_shared<SkyMaterial>();
    sky->zenith = zenith;
    sky->horizon = horizon;
    sky->ground = ground;
    return sky;
}

std::shared_ptr<SkyMaterial> SkyMaterial::MakeNight(glm::vec3 zenith, glm::vec3 horizon, float starDensity) {
    auto sky = MakeGradient(zenith, horizon, horizon * 0.4f);
    sky->kind = SkyKind::Night;
    sky->starDensity = starDensity;
    // A pale, smaller disc stands in as the moon: 1 - 0.0008 is the cosine of about 2.3 degrees.
    sky->sunColor = {0.85f, 0.9f, 1.0f};
    sky->sunSize = 0.0008f;
    return sky;
}

std::shared_ptr<SkyMaterial> SkyMaterial::MakeTextured(std::shared_ptr<Texture> texture, glm::vec3 tint) {
    auto sky = std::make_shared<SkyMaterial>();
    sky->kind = SkyKind::Textured;
    sky->texture = std::move(texture);
    sky->tint = tint;
    return sky;
}

// Mirrors the gradient part of the sky shader, so the clear colour and tests agree with it.
glm::vec3 SkyMaterial::ColorToward(glm::vec3 direction) const {
    // Normalising a zero vector would give NaN, so it counts as straight up.
    const glm::vec3 d = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    if (kind == SkyKind::Textured) {
        if (!texture || texture->Pixels().Width() == 0) return tint;
        const Bitmap& pixels = texture->Pixels();
        const float u = std::atan2(d.x, d.z) / 6.2831853f + 0.5f;
        const float v = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / 3.1415927f;
        // Looking along -z gives u = 1, which on a 512-wide picture is column 512; the clamp
        // brings it back to 511.
        const int x = std::clamp(static_cast<int>(u * static_cast<float>(pixels.Width())), 0, pixels.Width() - 1);
        const int y = std::clamp(static_cast<int>(v * static_cast<float>(pixels.Height())), 0, pixels.Height() - 1);
        return glm::vec3(pixels.ColorAt(x, y)) * tint;
    }
    if (d.y >= 0.0f) return glm::mix(horizon, zenith, std::pow(d.y, 1.0f / std::max(exponent, 0.01f)));
    return glm::mix(horizon, ground, std::min(1.0f, -d.y * 4.0f));
}

}  // namespace stuntway
