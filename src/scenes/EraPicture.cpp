/*
 * Paints one small landscape per era with raster shapes, back to front: sky, lights, far buildings
 * or ruins, ground, then the car. Irregular detail comes from an integer hash instead of a random
 * generator, so a given era looks the same on each drawing. The texture function draws an era on
 * first request and afterwards hands out the stored copy.
 */
#include "scenes/EraPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Raster.h"
#include "scenes/CarPortrait.h"

namespace stuntway::game {

namespace {

constexpr glm::vec2 kSize{static_cast<float>(kEraPictureWidth), static_cast<float>(kEraPictureHeight)};

// A solid axis-aligned block, touching only its own pixels: the skylines are made of many.
void Block(Bitmap& picture, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    // Clamping to the bitmap lets callers pass blocks that hang over an edge. Coordinates are
    // truncated and the far edge is exclusive, so a block from 1.2 to 1.8 covers no pixel.
    const int x0 = std::max(0, static_cast<int>(min.x));
    const int y0 = std::max(0, static_cast<int>(min.y));
    const int x1 = std::min(picture.Width(), static_cast<int>(max.x));
    const int y1 = std::min(picture.Height(), static_cast<int>(max.y));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) picture.Blend(x, y, color, 1.0f);
    }
}

void Sky(Bitmap& picture, glm::vec4 top, glm::vec4 bottom) {
    // A distance of -1 everywhere counts each pixel as inside the shape, so the gradient fills the
    // whole picture.
    raster::FillGradient(
        picture, [](glm::vec2) { return -1.0f; }, top, bottom);
}

void Sun(Bitmap& picture, glm::vec2 centre, float radius, glm::vec4 color) {
    // The halo goes down first, reaching 1.4 radii beyond the edge, and the solid disc then covers
    // its middle.
    raster::Glow(
        picture, [centre, radius](glm::vec2 p) { return raster::CircleDistance(p, centre, radius); },
        radius * 1.4f, glm::vec4(glm::vec3(color), 0.55f));
    raster::FillCircle(picture, centre, radius, color);
}

// Deterministic 0..1 values for the buildings' heights and lit windows.
float Scatter(int i, int salt) {
    // Unsigned arithmetic wraps on overflow, which keeps the hash well defined. Index 0 with salt
    // 3 gives 121509, shifted to 474, so the value is 474 / 999 = 0.474. Different salts give
    // unrelated values for the same index.
    const unsigned hash = (static_cast<unsigned>(i) * 2654435761u) ^ (static_cast<unsigned>(salt) * 40503u);
    return static_cast<float>((hash >> 8) % 1000u) / 999.0f;
}

void Skyline(Bitmap& picture, float ground, glm::vec4 wall, glm::vec4 window, int salt) {
    // Starts left of the picture so the first building is cut by the edge. With salt 3 it is 22 +
    // 20 * 0.474 = 31.5 wide, and the wall is drawn 3 narrower to leave a gap before the next.
    float x = -6.0f;
    for (int i = 0; x < kSize.x; ++i) {
        const float width = 22.0f + 20.0f * Scatter(i, salt);
        const float top = ground - (40.0f + 70.0f * Scatter(i, salt + 1));
        Block(picture, {x, top}, {x + width - 3.0f, ground}, wall);
        for (float wy = top + 6.0f; wy < ground - 8.0f; wy += 9.0f) {
            for (float wx = x + 4.0f; wx < x + width - 8.0f; wx += 7.0f) {
                // The window's position is folded into one number as the hash key, so roughly 45
                // in 100 windows are lit, and the same ones each time.
                if (Scatter(static_cast<int>(wx * 31.0f + wy), salt + 2) < 0.45f)
                    Block(picture, {wx, wy}, {wx + 3.0f, wy + 4.0f}, window);
            }
        }
        x += width;
    }
}

void DrawPresent(Bitmap& picture, const ColorTheme& theme) {
    Sky(picture, glm::vec4(0.16f, 0.42f, 0.82f, 1.0f), glm::vec4(1.0f, 0.66f, 0.38f, 1.0f));
    Sun(picture, {250.0f, 92.0f}, 18.0f, glm::vec4(1.0f, 0.93f, 0.7f, 1.0f));
    Skyline(picture, 150.0f, glm::vec4(0.17f, 0.2f, 0.32f, 1.0f), glm::vec4(1.0f, 0.85f, 0.45f, 1.0f), 3);
    // The road begins at the skyline's ground line, 150, so the buildings stand directly on it.
    Block(picture, {0.0f, 150.0f}, kSize, glm::vec4(0.2f, 0.21f, 0.24f, 1.0f));
    for (float x = 8.0f; x < kSize.x; x += 40.0f)
        Block(picture, {x, 173.0f}, {x + 20.0f, 177.0f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
    // The ramp climbs from the left; the car leaves its lip.
    const std::array<glm::vec2, 3> ramp{glm::vec2{20.0f, 168.0f}, {140.0f, 168.0f}, {140.0f, 120.0f}};
    raster::FillPolygon(picture, ramp, theme.primary);
    raster::DrawLine(picture, ramp[0], ramp[2], 4.0f, theme.accent);
    // At this size the wheels end at 96 + 0.25 * 70 = 113.5, above the ramp's lip at 120, and the
    // car's rear is at 161, past the lip at 140. That is what makes it look airborne.
    DrawCarProfile(picture, {196.0f, 96.0f}, 70.0f, theme.secondary, glm::vec4(0.7f, 0.88f, 1.0f, 1.0f));
}

void DrawWasteland(Bitmap& picture, const ColorTheme& theme) {
    Sky(picture, glm::vec4(0.36f, 0.16f, 0.1f, 1.0f), glm::vec4(0.92f, 0.55f, 0.26f, 1.0f));
    Sun(picture, {86.0f, 112.0f}, 30.0f, glm::vec4(1.0f, 0.5f, 0.22f, 1.0f));
    // Broken towers with jagged tops.
    const glm::vec4 ruin(0.24f, 0.13f, 0.1f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        // Towers are 30 wide and start at least 52 - 10 = 42 apart, so they cannot overlap
        // whatever the hash gives.
        const float x = 20.0f + 52.0f * static_cast<float>(i) + 10.0f * Scatter(i, 7);
        const float top = 60.0f + 50.0f * Scatter(i, 8);
        const std::array<glm::vec2, 6> tower{glm::vec2{x, 160.0f},    {x, top + 10.0f},
                                             {x + 10.0f, top},        {x + 18.0f, top + 16.0f},
                                             {x + 30.0f, top + 4.0f}, {x + 30.0f, 160.0f}};
        raster::FillPolygon(picture, tower, ruin);
    }
    const std::array<glm::vec2, 5> dunes{
        glm::vec2{0.0f, 150.0f}, {120.0f, 138.0f}, {220.0f, 156.0f}, {kSize.x, 140.0f}, {kSize.x, kSize.y}};
    // The dune line ends in the bottom right corner; the sixth point adds the bottom left one to
    // close the shape. Drawn after the towers, it buries their feet at 160.
    std::array<glm::vec2, 6> ground{};
    std::copy(dunes.begin(), dunes.end(), ground.begin());
    ground[5] = {0.0f, kSize.y};
    raster::FillPolygon(picture, ground, glm::vec4(0.55f, 0.34f, 0.18f, 1.0f));
    // A rusted wreck on its side and the player's car racing past it.
    const std::array<glm::vec2, 4> wreck{
        glm::vec2{40.0f, 172.0f}, {58.0f, 148.0f}, {100.0f, 156.0f}, {90.0f, 180.0f}};
    raster::FillPolygon(picture, wreck, glm::vec4(0.42f, 0.2f, 0.1f, 1.0f));
    DrawCarProfile(picture, {210.0f, 166.0f}, 80.0f, theme.primary, glm::vec4(0.95f, 0.75f, 0.45f, 1.0f));
}

void DrawFuture(Bitmap& picture, const ColorTheme& theme) {
    Sky(picture, glm::vec4(0.03f, 0.02f, 0.12f, 1.0f), glm::vec4(0.32f, 0.08f, 0.42f, 1.0f));
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 star{Scatter(i, 11) * kSize.x, Scatter(i, 12) * 100.0f};
        Block(picture, star, star + glm::vec2(1.5f),
              glm::vec4(1.0f, 1.0f, 1.0f, 0.5f + 0.5f * Scatter(i, 13)));
    }
    const float horizon = 122.0f;
    // The distance is to a level line, so the glow spreads evenly above and below the horizon. The
    // dark ground drawn next covers the lower half.
    raster::Glow(
        picture, [horizon](glm::vec2 p) { return std::abs(p.y - horizon) - 1.0f; }, 22.0f,
        glm::vec4(glm::vec3(theme.accent), 0.7f));
    Block(picture, {0.0f, horizon}, kSize, glm::vec4(0.04f, 0.02f, 0.1f, 1.0f));
    const glm::vec4 grid(glm::vec3(theme.primary), 0.85f);
    for (int i = -8; i <= 8; ++i) {
        raster::DrawLine(picture, {kSize.x * 0.5f + 6.0f * static_cast<float>(i), horizon},
                         {kSize.x * 0.5f + 60.0f * static_cast<float>(i), kSize.y}, 1.5f, grid);
    }
    // Growing steps mimic distance: t takes 0.08, 0.136, 0.231, 0.393 and 0.668, placing lines at
    // about 128, 133, 140, 153 and 174.
    for (float t = 0.08f; t < 1.0f; t *= 1.7f) {
        const float y = horizon + (kSize.y - horizon) * t;
        raster::DrawLine(picture, {0.0f, y}, {kSize.x, y}, 1.5f, grid);
    }
    // A track ribbon floating over the grid, with the car on it.
    const std::array<glm::vec2, 4> track{
        glm::vec2{30.0f, 110.0f}, {290.0f, 64.0f}, {296.0f, 76.0f}, {36.0f, 122.0f}};
    raster::FillPolygon(picture, track, glm::vec4(0.12f, 0.1f, 0.3f, 1.0f));
    raster::DrawLine(picture, track[0], track[1], 2.5f, theme.accent);
    raster::DrawLine(picture, track[3], track[2], 2.5f, theme.accent);
    // The wheels end at 78 + 15 = 93, between the ribbon's two edges at that point, about 85 and
    // 98.
    DrawCarProfile(picture, {170.0f, 78.0f}, 60.0f, theme.secondary, glm::vec4(0.6f, 1.0f, 1.0f, 1.0f));
}

}  // namespace

Bitmap DrawEraPicture(ThemeId era) {
    Bitmap picture(kEraPictureWidth, kEraPictureHeight, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const ColorTheme& theme = ColorTheme::Get(era);
    switch (era) {
        case ThemeId::PostApocalyptic:
            DrawWasteland(picture, theme);
            break;
        case ThemeId::Future:
            DrawFuture(picture, theme);
            break;
        case ThemeId::Present:
            DrawPresent(picture, theme);
            break;
    }
    return picture;
}

std::shared_ptr<const Texture> EraPicture(ThemeId era) {
    // Holds a share of each texture between calls, so an era is not drawn again when its last user
    // lets go.
    static std::array<std::shared_ptr<const Texture>, kThemeCount> drawn;
    const auto index = std::min(static_cast<std::size_t>(era), drawn.size() - 1);
    if (!drawn[index]) {
        drawn[index] = std::make_shared<Texture>(DrawEraPicture(era), TextureSettings{},
                                                 "era:" + std::string(ColorTheme::Get(era).name));
    }
    return drawn[index];
}

}  // namespace stuntway::game
