/*
 * Computes each texture on the CPU, pixel by pixel, from the arguments alone. Most generators hand
 * Paint a lambda that maps a uv position to a colour; Paint walks the pixels, clamps the result
 * and wraps the bitmap in a Texture. Stars fills its bitmap directly, since it touches few pixels.
 * Smooth and Line supply the soft edges, and each lambda layers its noise, lines and masks in an
 * order that decides what covers what.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Noise.h"

namespace stuntway {

namespace {
constexpr TextureSettings kTiled{.filter = TextureFilter::Trilinear, .wrap = TextureWrap::Repeat};

// Smoothstep from 0 at edge0 to 1 at edge1. The edges may be given in falling order, which
// reverses the ramp: Smooth(0.25, 0, x) is 1 at x 0, 0.5 at 0.125 and 0 from 0.25 on. They must
// differ, because their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 on a line of half-width `half` (in 0..1 texture units) centred at `at`, anti-aliased.
float Line(float u, float at, float half, float pixel) {
    // The value is 0.5 exactly at `half` and fades over one `pixel` either side. The distance does
    // not wrap, so a line on the tile's border has to be drawn at both 0 and 1.
    return 1.0f - Smooth(half - pixel, half + pixel, std::abs(u - at));
}

// Calls `shade` once per pixel, row by row, with the uv position; alpha is always 1. The shade may
// return values above 1, as glows do, because they are clamped here.
template <class Shade>
std::shared_ptr<Texture> Paint(int width, int height, const char* name, Shade&& shade, TextureSettings settings = kTiled) {
    Bitmap pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampling at pixel centres keeps uv strictly between 0 and 1: a width of 4 gives
            // 0.125, 0.375, 0.625 and 0.875.
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
            pixels.Set(x, y, glm::vec4(glm::clamp(shade(uv), 0.0f, 1.0f), 1.0f));
        }
    }
    return std::make_shared<Texture>(std::move(pixels), settings, name);
}
}  // namespace

std::shared_ptr<Texture> ProceduralTextures::Asphalt(int lanes, glm::vec3 lineColor, std::uint32_t seed, int size) {
    const Noise noise(seed);
    lanes = std::max(1, lanes);
    const float px = 1.0f / static_cast<float>(size);
    return Paint(size, size, "asphalt", [&](glm::vec2 uv) {
        const float grain = noise.Fbm(uv * 32.0f, 32, 3);
        // The cast drops the half-pixel offset and gives back the pixel's own indices, so the
        // speckle is decided per pixel.
        const float speck = noise.Hash(static_cast<int>(uv.x * size), static_cast<int>(uv.y * size));
        glm::vec3 c = glm::vec3(0.2f, 0.205f, 0.22f) * (0.8f + 0.4f * grain) + (speck > 0.97f ? 0.08f : 0.0f);
        float paint = Line(uv.x, 0.04f, 0.012f, px) + Line(uv.x, 0.96f, 0.012f, px);
        // Dividers sit at i / lanes: three lanes give 1/3 and 2/3, one lane gives none. The dash
        // repeats twice along v and is painted for 55% of each repeat.
        for (int i = 1; i < lanes; ++i) {
            const float dash = std::fmod(uv.y * 2.0f, 1.0f) < 0.55f ? 1.0f : 0.0f;
            paint += Line(uv.x, static_cast<float>(i) / static_cast<float>(lanes), 0.01f, px) * dash;
        }
        // Lines that overlap when there are many lanes can add up to more than 1, which would push
        // the mix past the line colour.
        return glm::mix(c, lineColor * (0.85f + 0.15f * grain), std::min(1.0f, paint));
    });
}

std::shared_ptr<Texture> ProceduralTextures::Rust(std::uint32_t seed, int size) {
    const Noise noise(seed);
    return Paint(size, size, "rust", [&](glm::vec2 uv) {
        const float base = noise.Fbm(uv * 8.0f, 8, 5);
        const float pits = noise.Fbm(uv * 24.0f + 3.0f, 24, 2);
        // Sampling u 16 times as densely as v stretches the noise into streaks along v.
        const float streak = noise.Fbm(glm::vec2(uv.x * 32.0f, uv.y * 2.0f), 32, 3);
        glm::vec3 c = glm::mix(glm::vec3(0.42f, 0.2f, 0.09f), glm::vec3(0.72f, 0.38f, 0.15f), base);
        // Pit noise below 0.6 leaves the rust as it is; from 0.75 up it is fully dark.
        c = glm::mix(c, glm::vec3(0.25f, 0.13f, 0.07f), Smooth(0.6f, 0.75f, pits));
        return c * (0.85f + 0.3f * streak);
    });
}

std::shared_ptr<Texture> ProceduralTextures::NeonGrid(glm::vec3 lineColor, int cells, int size) {
    const float px = 1.0f / static_cast<float>(size);
    return Paint(size, size, "neon grid", [&](glm::vec2 uv) {
        const glm::vec2 g = glm::fract(uv * static_cast<float>(cells));
        // Distance to the nearest grid line, brought back from cell units to texture units. With 4
        // cells, uv.x 0.3 is 0.2 into its cell, so 0.05 from the line.
        const glm::vec2 d = glm::min(g, 1.0f - g) / static_cast<float>(cells);
        const float dist = std::min(d.x, d.y);
        const float core = 1.0f - Smooth(px * 0.8f, px * 2.0f, dist);
        // Measured in pixels, so the halo falls to about 37% at 4 pixels from the line whatever
        // the texture size.
        const float halo = std::exp(-dist * static_cast<float>(size) * 0.25f);
        return glm::vec3(0.02f, 0.02f, 0.06f) + lineColor * (core + 0.45f * halo);
    });
}

std::shared_ptr<Texture> ProceduralTextures::Stars(float density, std::uint32_t seed, int height) {
    const Noise noise(seed);
    const int width = height * 2;
    Bitmap pixels(width, height, {0.0f, 0.0f, 0.0f, 1.0f});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float h = noise.Hash(x, y);
            // The same pixel hashes alike at each density, so raising the density adds stars and
            // keeps those already there.
            if (h < density) {
                // Brightness needs a second draw, here with swapped arguments: h is below density,
                // and at 0.004 it would leave the stars between 0.5 and 0.502.
                const float brightness = 0.5f + 0.5f * noise.Hash(y, x);
                pixels.Set(x, y, glm::vec4(glm::vec3(brightness), 1.0f));
            }
        }
    }
    return std::make_shared<Texture>(std::move(pixels), TextureSettings{.filter = TextureFilter::Linear, .wrap = TextureWrap::Repeat},
                                     "stars");
}

std::shared_ptr<Texture> ProceduralTextures::FutureSky(std::uint32_t seed, int height) {
    const Noise noise(seed);
    const int width = height * 2;
    return Paint(width, height, "future sky", [&](glm::vec2 uv) {
        const float elevation = 1.0f - uv.y * 2.0f;  // 1 at the zenith, 0 at the horizon
        glm::vec3 c = glm::mix(glm::vec3(0.55f, 0.1f, 0.45f), glm::vec3(0.03f, 0.01f, 0.1f), Smooth(0.0f, 0.6f, elevation));
        const float band = std::sin(elevation * 90.0f) * 0.5f + 0.5f;
        // The falling edges put the full glow on the horizon and none from elevation 0.25. The
        // band moves its weight between 0.3 and 0.5.
        c += glm::vec3(1.0f, 0.2f, 0.7f) * Smooth(0.25f, 0.0f, std::abs(elevation)) * (0.3f + 0.2f * band);
        const float nebula = noise.Fbm(uv * glm::vec2(8.0f, 4.0f), 8, 4);
        c += glm::vec3(0.1f, 0.3f, 0.6f) * Smooth(0.55f, 0.9f, nebula) * Smooth(0.1f, 0.5f, elevation);
        const float star = noise.Hash(static_cast<int>(uv.x * width), static_cast<int>(uv.y * height));
        if (star > 0.996f && elevation > 0.1f) c += glm::vec3(0.8f);
        // Comes last because it replaces all the layers above: below the horizon neither glow nor
        // nebula may show.
        if (elevation < 0.0f) c = glm::vec3(0.04f, 0.01f, 0.08f);
        return c;
    }, TextureSettings{.filter = TextureFilter::Linear, .wrap = TextureWrap::Repeat});
}

std::shared_ptr<Texture> ProceduralTextures::Concrete(std::uint32_t seed, int size) {
    const Noise noise(seed);
    const float px = 1.0f / static_cast<float>(size);
    return Paint(size, size, "concrete", [&](glm::vec2 uv) {
        const float n = noise.Fbm(uv * 16.0f, 16, 4);
        // Joints on the border are drawn at both ends, so each tile paints half and two neighbours
        // complete the line. The extra joint at v 0.5 makes two slabs per tile.
        const float joint = std::max(Line(uv.x, 0.0f, 0.006f, px) + Line(uv.x, 1.0f, 0.006f, px),
                                     Line(uv.y, 0.5f, 0.006f, px) + Line(uv.y, 0.0f, 0.006f, px) + Line(uv.y, 1.0f, 0.006f, px));
        return glm::vec3(0.62f, 0.61f, 0.58f) * (0.85f + 0.25f * n) * (1.0f - 0.45f * std::min(1.0f, joint));
    });
}

std::shared_ptr<Texture> ProceduralTextures::Facade(glm::vec3 wall, glm::vec3 glass, std::uint32_t seed, int size,
                                                    int windows) {
    const Noise noise(seed);
    const float cells = static_cast<float>(std::max(1, windows));
    // One pixel in cell units, since the window edges below are measured within a cell: 2 windows
    // at size 128 give 1/64.
    const float px = cells / static_cast<float>(size);
    return Paint(size, size, "facade", [&](glm::vec2 uv) {
        const glm::vec2 cell = uv * cells;
        const glm::ivec2 index(cell);
        const glm::vec2 f = glm::fract(cell);
        // The opening spans 0.18 to 0.82 of the cell, with its two-pixel fade outside that range.
        // Multiplied by inY it becomes a rectangle.
        const float inX = Smooth(0.18f - px * 2, 0.18f, f.x) * (1.0f - Smooth(0.82f, 0.82f + px * 2, f.x));
        const float inY = Smooth(0.22f - px * 2, 0.22f, f.y) * (1.0f - Smooth(0.78f, 0.78f + px * 2, f.y));
        const float grain = noise.Fbm(uv * 16.0f, 16, 3);
        // Hashing the cell index rather than the pixel lights or darkens a pane as a whole.
        const glm::vec3 pane = noise.Hash(index.x, index.y) > 0.8f ? glm::vec3(1.0f, 0.85f, 0.55f)
                                                                     : glm::mix(glass, glass * 1.6f, f.y);
        return glm::mix(wall * (0.9f + 0.15f * grain), pane, inX * inY);
    });
}

std::shared_ptr<Texture> ProceduralTextures::MetalPanels(glm::vec3 tint, int size) {
    const float px = 1.0f / static_cast<float>(size);
    // The seed is fixed, so panels differ only by tint and size.
    const Noise noise(6);
    return Paint(size, size, "metal panels", [&](glm::vec2 uv) {
        const glm::vec2 g = glm::fract(uv * 2.0f);
        // g runs twice per tile, so a pixel is twice as wide in its units.
        const float seam = std::max(Line(g.x, 0.0f, 0.01f, px * 2) + Line(g.x, 1.0f, 0.01f, px * 2),
                                    Line(g.y, 0.0f, 0.01f, px * 2) + Line(g.y, 1.0f, 0.01f, px * 2));
        float rivet = 0.0f;
        for (glm::vec2 r : {glm::vec2(0.08f, 0.08f), glm::vec2(0.92f, 0.08f), glm::vec2(0.08f, 0.92f), glm::vec2(0.92f, 0.92f)}) {
            rivet = std::max(rivet, 1.0f - Smooth(0.025f, 0.035f, glm::length(g - r)));
        }
        const float brushed = noise.Fbm(glm::vec2(uv.x * 64.0f, uv.y * 4.0f), 64, 2);
        glm::vec3 c = tint * (0.88f + 0.2f * brushed) * (1.0f - 0.5f * std::min(1.0f, seam));
        // Rivets are added after the seam darkening, so a seam never dims them.
        return c + glm::vec3(0.18f) * rivet;
    });
}

std::shared_ptr<Texture> ProceduralTextures::Chevrons(glm::vec3 a, glm::vec3 b, int count, int size) {
    count = std::max(1, count);
    return Paint(size, size, "chevrons", [&](glm::vec2 uv) {
        // The arrow's tip leads: its arms trail back from the middle of u.
        const float phase = uv.y * static_cast<float>(count) + std::abs(uv.x - 0.5f) * 1.2f;
        return std::fmod(phase, 1.0f) < 0.45f ? a : b;
    });
}

std::shared_ptr<Texture> ProceduralTextures::Stripes(glm::vec3 a, glm::vec3 b, int count, int size) {
    count = std::max(1, count);
    return Paint(size, size, "stripes", [&](glm::vec2 uv) {
        return std::fmod(uv.y * static_cast<float>(count), 1.0f) < 0.5f ? a : b;
    });
}

}  // namespace stuntway
