/*
 * Judges legibility from luminance. ContrastRatio compares two colours through Luminance, and
 * ReadableOn uses it to keep or replace a text colour. PaintedColour samples a single pixel, so it
 * represents an evenly coloured sprite better than a patterned one.
 */
#include "platform/ui/Contrast.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace stuntway {

namespace {

constexpr float kReadable = 4.5f;
constexpr glm::vec4 kLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDark{0.06f, 0.06f, 0.09f, 1.0f};

float Luminance(glm::vec3 c) {
    // Undoes the sRGB curve, since luminance weights apply to linear light.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(glm::clamp(a, 0.0f, 1.0f));
    const float lb = Luminance(glm::clamp(b, 0.0f, 1.0f));
    // The offset keeps black from dividing by zero; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 PaintedColour(const Image& image) {
    return PaintedColour(image, image.DisplayedSprite());
}

glm::vec4 PaintedColour(const Image& image, const SpritePtr& sprite) {
    glm::vec4 colour = image.color;
    if (sprite && sprite->texture) {
        const Bitmap& pixels = sprite->texture->Pixels();
        const glm::vec2 middle = sprite->region.Center();
        const int x = std::clamp(static_cast<int>(middle.x), 0, pixels.Width() - 1);
        const int y = std::clamp(static_cast<int>(middle.y), 0, pixels.Height() - 1);
        colour *= pixels.ColorAt(x, y);
    }
    return colour;
}

glm::vec4 ReadableOn(glm::vec3 background, glm::vec4 preferred) {
    // Alpha is ignored here, so a translucent colour is judged as if opaque.
    if (ContrastRatio(glm::vec3(preferred), background) >= kReadable) return preferred;
    // On grey 0.5, white reaches about 3.98 and the dark about 4.79, so dark wins; a tie goes to
    // white.
    return ContrastRatio(glm::vec3(kLight), background) >= ContrastRatio(glm::vec3(kDark), background) ? kLight
                                                                                                        : kDark;
}

}  // namespace stuntway
