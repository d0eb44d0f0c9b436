/*
 * Draws shapes by asking, for every pixel centre, how far it lies from the outline and turning
 * that distance into a blend weight. The distance functions are pure geometry; Fill, Stroke,
 * FillGradient and Glow differ only in how they map distance to weight and colour. The convenience
 * functions at the end bind a shape into a lambda and pass it to Fill. Every call visits the whole
 * bitmap, so its cost follows the bitmap's size, not the shape's.
 */
#include "platform/render/Raster.h"

#include <algorithm>
#include <cmath>

namespace stuntway::raster {

namespace {
// A pixel centred on the outline is half covered; one 0.2 outside gets 0.3, and from 0.5 outside
// it gets nothing.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

template <class PerPixel>
void ForEachPixel(Bitmap& target, PerPixel&& perPixel) {
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            perPixel(x, y, glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
}
}  // namespace

float RoundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius) {
    // A radius beyond the shorter half side is cut to it, giving a pill: half size 40x10 with
    // radius 99 uses 10.
    radius = std::min({radius, halfSize.x, halfSize.y});
    const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
    // The first term measures outside points, the second is negative only inside. At the centre of
    // a 40x10 half size with radius 4, q is (-36, -6) and the result is -10.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float CircleDistance(glm::vec2 p, glm::vec2 center, float radius) { return glm::length(p - center) - radius; }

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // A segment of no length is treated as the point `a`, which draws a dot and avoids dividing by
    // zero.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
}

float PolygonDistance(glm::vec2 p, std::span<const glm::vec2> points) {
    // Too few points for an area: the huge distance gives zero coverage, so a fill changes nothing
    // visible.
    if (points.size() < 3) return 1e9f;
    // Holds the squared distance until the end, so one square root is enough.
    float best = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 e = points[j] - points[i];
        const glm::vec2 w = p - points[i];
        const float len2 = glm::dot(e, e);
        const float h = len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 b = w - e * h;
        best = std::min(best, glm::dot(b, b));
        // Counting one end as above and the other as not above makes a shared corner count once.
        // It also rules out level edges, whose height would be a zero divisor below.
        const bool crosses = (points[i].y > p.y) != (points[j].y > p.y);
        if (crosses && p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) + points[i].x) {
            inside = !inside;
        }
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

void Fill(Bitmap& target, const DistanceFn& shape, glm::vec4 color) {
    ForEachPixel(target, [&](int x, int y, glm::vec2 p) { target.Blend(x, y, color, Coverage(shape(p))); });
}

void Stroke(Bitmap& target, const DistanceFn& shape, float width, glm::vec4 color) {
    ForEachPixel(target, [&](int x, int y, glm::vec2 p) {
        // Taking the absolute distance turns the outline into the middle of a band: at width 4 the
        // band's edges lie 2 pixels either side.
        target.Blend(x, y, color, Coverage(std::abs(shape(p)) - width * 0.5f));
    });
}

void FillGradient(Bitmap& target, const DistanceFn& shape, glm::vec4 top, glm::vec4 bottom) {
    const float height = static_cast<float>(std::max(1, target.Height()));
    ForEachPixel(target, [&](int x, int y, glm::vec2 p) {
        target.Blend(x, y, glm::mix(top, bottom, p.y / height), Coverage(shape(p)));
    });
}

void Glow(Bitmap& target, const DistanceFn& shape, float radius, glm::vec4 color) {
    ForEachPixel(target, [&](int x, int y, glm::vec2 p) {
        const float d = shape(p);
        // Points inside get full strength, so the shape itself is filled as well. Squaring softens
        // the fade: halfway out the weight is 0.25.
        const float t = d <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - d / radius);
        target.Blend(x, y, color, t * t);
    });
}

void FillRoundedRect(Bitmap& target, glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
    const glm::vec2 center = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    Fill(target, [=](glm::vec2 p) { return RoundedBoxDistance(p, center, half, radius); }, color);
}

void FillCircle(Bitmap& target, glm::vec2 center, float radius, glm::vec4 color) {
    Fill(target, [=](glm::vec2 p) { return CircleDistance(p, center, radius); }, color);
}

void FillPolygon(Bitmap& target, std::span<const glm::vec2> points, glm::vec4 color) {
    Fill(target, [points](glm::vec2 p) { return PolygonDistance(p, points); }, color);
}

void DrawLine(Bitmap& target, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
    Fill(target, [=](glm::vec2 p) { return SegmentDistance(p, a, b, width * 0.5f); }, color);
}

}  // namespace stuntway::raster
