/*
 * Paints a side-view car into a bitmap from rounded rectangles and circles whose sizes are
 * fractions of one length, so the same drawing serves a small figure or a large portrait. The
 * portrait is layered back to front: light on the floor, shadow, car, then trim. Later shapes
 * cover earlier ones, so the order of calls is part of the result.
 */
#include "scenes/CarPortrait.h"

#include "platform/render/Raster.h"

namespace stuntway::game {

void DrawCarProfile(Bitmap& picture, glm::vec2 centre, float length, glm::vec4 paint, glm::vec4 glass) {
    // Half the body's size: a length of 100 gives a body 100 wide and 26 high. Y grows downwards,
    // so the negative y offsets below go up.
    const glm::vec2 half{length * 0.5f, length * 0.13f};
    raster::FillRoundedRect(picture, centre - half, centre + half, length * 0.08f, paint);
    // The cabin reaches from 0.286 to 0.078 lengths above the centre, while the body's top is at
    // 0.13. The overlap, in the same paint, hides the seam.
    const glm::vec2 cabinMin = centre + glm::vec2(-length * 0.28f, -half.y * 2.2f);
    const glm::vec2 cabinMax = centre + glm::vec2(length * 0.16f, -half.y * 0.6f);
    raster::FillRoundedRect(picture, cabinMin, cabinMax, length * 0.06f, paint);
    raster::FillRoundedRect(picture, cabinMin + glm::vec2(length * 0.05f),
                            cabinMax - glm::vec2(length * 0.04f, 0.0f), length * 0.03f, glass);
    for (const float side : {-0.3f, 0.3f}) {
        const glm::vec2 wheel = centre + glm::vec2(side * length, half.y);
        raster::FillCircle(picture, wheel, length * 0.12f, glm::vec4(0.06f, 0.06f, 0.08f, 1.0f));
        raster::FillCircle(picture, wheel, length * 0.05f, glm::vec4(0.7f, 0.72f, 0.75f, 1.0f));
    }
}

Bitmap DrawCarPortrait(const CarLook& look) {
    const glm::vec2 size{static_cast<float>(kCarPortraitWidth), static_cast<float>(kCarPortraitHeight)};
    Bitmap picture(kCarPortraitWidth, kCarPortraitHeight, glm::vec4(0.0f));
    const glm::vec2 floor{size.x * 0.5f, size.y * 0.8f};
    raster::Glow(
        picture, [floor](glm::vec2 p) { return raster::CircleDistance(p, floor, 10.0f); }, size.x * 0.45f,
        glm::vec4(1.0f, 0.95f, 0.8f, 0.35f));
    raster::Fill(
        picture,
        [floor, size](glm::vec2 p) {
            // Scaling by the ellipse's two radii makes its edge length 1. Subtracting 1 and
            // multiplying by the smaller radius turns that back into roughly pixels, negative
            // inside.
            const glm::vec2 d = (p - floor) / glm::vec2(size.x * 0.4f, size.y * 0.07f);
            return (glm::length(d) - 1.0f) * size.y * 0.07f;
        },
        glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    const float length = size.x * 0.72f;
    // Wheel bottoms lie 0.25 lengths below the centre, so lifting it 0.23 sinks them about 5
    // pixels past the shadow's middle line.
    const glm::vec2 centre{size.x * 0.5f, floor.y - length * 0.23f};
    DrawCarProfile(picture, centre, length, glm::vec4(look.color, 1.0f),
                   glm::vec4(0.62f, 0.82f, 0.95f, 1.0f));
    raster::FillRoundedRect(picture, centre + glm::vec2(-length * 0.5f, length * 0.06f),
                            centre + glm::vec2(length * 0.5f, length * 0.1f), length * 0.02f,
                            glm::vec4(look.trim, 1.0f));
    return picture;
}

}  // namespace stuntway::game
