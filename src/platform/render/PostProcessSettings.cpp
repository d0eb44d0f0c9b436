/*
 * Limits the values that effects write, bakes a colour grade into a lookup strip and finds the
 * settings component in use.
 */
#include "platform/render/PostProcessSettings.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace stuntway {

void PostProcessSettings::SetVignettePower(float power) { vignettePower_ = std::clamp(power, 0.0f, 3.0f); }

void PostProcessSettings::SetColorLookupIntensity(float intensity) {
    lookupIntensity_ = std::clamp(intensity, 0.0f, 1.0f);
}

std::shared_ptr<Texture> PostProcessSettings::MakeColorLookup(float warmth, float saturation, float contrast) {
    constexpr int kSize = 16;
    Bitmap strip(kSize * kSize, kSize);
    for (int b = 0; b < kSize; ++b) {
        for (int g = 0; g < kSize; ++g) {
            for (int r = 0; r < kSize; ++r) {
                // Dividing by 15 rather than 16 makes the last index exactly 1.0, so pure white
                // and black are in the table.
                glm::vec3 c = glm::vec3(r, g, b) / static_cast<float>(kSize - 1);
                c += glm::vec3(0.06f, 0.0f, -0.06f) * warmth;
                const float luma = glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f));
                c = glm::mix(glm::vec3(luma), c, saturation);
                // Contrast pivots on mid-grey: at contrast 2, 0.7 becomes 0.9 and 0.5 stays.
                // Values may leave 0..1 until the clamp below.
                c = (c - 0.5f) * contrast + 0.5f;
                // Blue picks the slice: r 5, g 7, b 2 lands at x 37, y 7.
                strip.Set(b * kSize + r, g, glm::vec4(glm::clamp(c, 0.0f, 1.0f), 1.0f));
            }
        }
    }
    return std::make_shared<Texture>(std::move(strip), TextureSettings{.filter = TextureFilter::Linear}, "colour lookup");
}

PostProcessSettings* PostProcessSettings::Main() { return FindObjectOfType<PostProcessSettings>(); }

}  // namespace stuntway
