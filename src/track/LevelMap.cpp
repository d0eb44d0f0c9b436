/*
 * Rasterises a track layout into a bitmap seen from above. MapView fixes the scale and the picture
 * size from the layout's bounds, and the drawing helpers turn world positions into pixels through
 * it. Boxes, lines and discs all end as convex polygons in FillConvex. Later drawing covers
 * earlier drawing, so the order is solids, then breakable floors, zones, rides and jumps, then
 * markers, with the start wedge on top.
 */
#include "track/LevelMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include <glm/gtc/quaternion.hpp>

namespace stuntway::game {
namespace {

constexpr float kMarginPixels = 24.0f;

// World x/z to map pixels, north up.
class MapView {
public:
    // One scale serves both axes, so shapes keep their proportions, and the longer side sets it. A
    // track of 360 by 180 units at size 768 gets (768 - 48) / 360 = 2 pixels a unit and a picture
    // of 768 by 408.
    MapView(const TrackLayout& layout, int size) {
        const glm::vec2 low{layout.boundsMin.x, layout.boundsMin.z};
        const glm::vec2 high{layout.boundsMax.x, layout.boundsMax.z};
        // At least one unit each way, so a track without extent does not divide by zero.
        const glm::vec2 span = glm::max(high - low, glm::vec2(1.0f));
        scale_ = (static_cast<float>(size) - 2.0f * kMarginPixels) / std::max(span.x, span.y);
        low_ = low;
        high_ = high;
        width_ = static_cast<int>(std::ceil(span.x * scale_ + 2.0f * kMarginPixels));
        height_ = static_cast<int>(std::ceil(span.y * scale_ + 2.0f * kMarginPixels));
    }

    glm::vec2 operator()(glm::vec3 world) const {
        // Picture rows grow downwards while z grows northwards, so y is measured from the highest
        // z.
        return {kMarginPixels + (world.x - low_.x) * scale_, kMarginPixels + (high_.y - world.z) * scale_};
    }
    float Scale() const { return scale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    glm::vec2 low_{0.0f};
    glm::vec2 high_{0.0f};
    float scale_ = 1.0f;
    int width_ = 1;
    int height_ = 1;
};

// The sign tells on which side of a the vector b lies; FillConvex relies on this for its inside
// test.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Fills a convex polygon given in order, pixel centres inside it, blended with `color`'s alpha.
void FillConvex(Bitmap& map, std::span<const glm::vec2> points, glm::vec4 color) {
    // The polygon must have at least one point.
    glm::vec2 low = points[0];
    glm::vec2 high = points[0];
    for (glm::vec2 p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Sums to twice the signed area, so its sign gives the direction the points run in.
    // Multiplying by it below lets callers pass them either way round.
    float winding = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        winding += Cross(points[i], points[(i + 1) % points.size()]);
    // The bounding box is clipped to the picture, so shapes partly or wholly outside write no
    // pixel beyond it.
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
    const int x1 = std::min(map.Width() - 1, static_cast<int>(std::ceil(high.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
    const int y1 = std::min(map.Height() - 1, static_cast<int>(std::ceil(high.y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            bool inside = true;
            for (std::size_t i = 0; i < points.size() && inside; ++i) {
                const glm::vec2 a = points[i];
                const glm::vec2 b = points[(i + 1) % points.size()];
                // For the square (0,0), (2,0), (2,2), (0,2) the winding is 8. Against the first
                // edge, the point (1,1) gives 2 * 8, which is inside; (1,-1) gives -2 * 8, which
                // is outside.
                inside = Cross(b - a, p - a) * winding >= 0.0f;
            }
            if (inside) map.Blend(x, y, color, 1.0f);
        }
    }
}

// The footprint of an oriented box seen from above, at least `minimum` pixels across.
void FillBox(Bitmap& map, const MapView& view, const Box& box, glm::vec4 color, float minimum = 1.0f) {
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    glm::vec3 right = axes[0] * box.halfExtents.x;
    glm::vec3 forward = axes[2] * box.halfExtents.z;
    // Half the pixel minimum turned back into world units, because half extents run from the
    // centre: 4 pixels at 2 pixels a unit give 1 unit.
    const float least = minimum * 0.5f / view.Scale();
    if (glm::length(glm::vec2(right.x, right.z)) < least) right *= least / std::max(glm::length(right), 1e-4f);
    if (glm::length(glm::vec2(forward.x, forward.z)) < least)
        forward *= least / std::max(glm::length(forward), 1e-4f);
    const std::array<glm::vec2, 4> corners = {view(box.center - right - forward), view(box.center + right - forward),
                                              view(box.center + right + forward), view(box.center - right + forward)};
    FillConvex(map, corners, color);
}

void Line(Bitmap& map, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    // Points that fall together have no direction, and the division below needs a length.
    if (length < 1e-3f) return;
    // The direction turned by a right angle and cut to half the width: from (0,0) to (10,0) at
    // width 3 it is (0,1.5), so the band reaches 1.5 pixels to either side.
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
    const std::array<glm::vec2, 4> corners = {a - side, b - side, b + side, a + side};
    FillConvex(map, corners, color);
}

void Polyline(Bitmap& map, const MapView& view, const std::vector<glm::vec3>& points, float width,
              glm::vec4 color, bool dashed = false) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Dashes follow the points, not a fixed length: with five points the first and third of
        // the four pieces are drawn.
        if (dashed && i % 2 == 0) continue;
        Line(map, view(points[i - 1]), view(points[i]), width, color);
    }
}

void Disc(Bitmap& map, glm::vec2 center, float radius, glm::vec4 color) {
    // Twelve corners, 30 degrees apart, stand in for the circle.
    std::array<glm::vec2, 12> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points.size());
        points[i] = center + radius * glm::vec2(std::cos(a), std::sin(a));
    }
    FillConvex(map, points, color);
}

glm::vec4 RoadColor(float height, float low, float high) {
    // A level whose road is all at one height gets the middle shade instead of a division by zero.
    // Otherwise height 5 between 0 and 20 gives t = 0.25, a quarter of the way to the high colour.
    const float t = high > low ? (height - low) / (high - low) : 0.5f;
    return glm::mix(map_colors::kRoadLow, map_colors::kRoadHigh, std::clamp(t, 0.0f, 1.0f));
}

void DrawSolids(Bitmap& map, const MapView& view, const TrackLayout& layout) {
    // Lower road first, so a deck passing over another covers it.
    std::vector<const Solid*> solids;
    // Pointers are sorted because the layout is const; they stay valid only as long as it does.
    for (const Solid& solid : layout.solids) solids.push_back(&solid);
    // Stable, so solids at equal height keep the layout's order and the picture does not vary
    // between runs.
    std::stable_sort(solids.begin(), solids.end(),
                     [](const Solid* a, const Solid* b) { return a->box.center.y < b->box.center.y; });
    float low = 1e9f;
    float high = -1e9f;
    for (const Solid* solid : solids) {
        // Only road sets the height range, so a tall arch or a rail cannot squeeze the road's
        // shades together.
        if (solid->surface != SurfaceKind::Road) continue;
        low = std::min(low, solid->box.center.y);
        high = std::max(high, solid->box.center.y);
    }
    for (const Solid* solid : solids) {
        switch (solid->surface) {
            case SurfaceKind::Road:
                FillBox(map, view, solid->box, RoadColor(solid->box.center.y, low, high));
                break;
            case SurfaceKind::Ramp:
                FillBox(map, view, solid->box, map_colors::kRamp);
                break;
            case SurfaceKind::Rail:
                FillBox(map, view, solid->box, map_colors::kRail);
                break;
            case SurfaceKind::Arch:
                FillBox(map, view, solid->box, map_colors::kFinish, 2.0f);
                break;
        }
    }
}

void DrawSections(Bitmap& map, const MapView& view, const TrackLayout& layout) {
    for (const BreakablePlatform& platform : layout.platforms) {
        // Every type other than glass takes the plastic colour.
        const glm::vec4 color = platform.type == ItemType::Glass ? map_colors::kGlass : map_colors::kPlastic;
        for (const Box& piece : platform.pieces) FillBox(map, view, piece, color);
    }
    for (const TriggerVolume& volume : layout.volumes) {
        if (volume.kind == VolumeKind::BrakeZone) FillBox(map, view, volume.box, map_colors::kBrake);
    }
    for (const CoasterSection& coaster : layout.coasters) Polyline(map, view, coaster.waypoints, 3.0f, map_colors::kRide);
    for (const JumpSection& jump : layout.jumps) {
        FillBox(map, view, jump.trigger, map_colors::kJump, 3.0f);
        Polyline(map, view, jump.arc, 3.0f, map_colors::kJump, true);
    }
}

void DrawMarkers(Bitmap& map, const MapView& view, const TrackLayout& layout) {
    for (const TriggerVolume& volume : layout.volumes) {
        Box bar = volume.box;
        bar.halfExtents.z = 0.0f;
        switch (volume.kind) {
            case VolumeKind::CheckPoint:
                FillBox(map, view, bar, map_colors::kCheckPoint, 4.0f);
                break;
            case VolumeKind::FinishPoint:
                FillBox(map, view, bar, map_colors::kFinish, 6.0f);
                break;
            case VolumeKind::Pickup:
                Disc(map, view(volume.box.center), 4.0f, map_colors::kPickup);
                break;
            // Already drawn by DrawSections, beneath the rides and jumps.
            case VolumeKind::BrakeZone:
                break;
        }
    }
    if (layout.ai) {
        Disc(map, view(layout.ai->start.position), 5.0f, map_colors::kAi);
        Disc(map, view(layout.ai->destination.position), 5.0f, map_colors::kAi);
    }
    // The start: a wedge pointing the way the car faces.
    const glm::vec3 forward = layout.start.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right = layout.start.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // Ten pixels in world units, so the wedge keeps its size on the map whatever the track's
    // extent: on level ground 20 pixels long and 14 wide at the back.
    const float reach = 10.0f / view.Scale();
    const std::array<glm::vec2, 3> wedge = {view(layout.start.position + forward * reach),
                                            view(layout.start.position - forward * reach + right * reach * 0.7f),
                                            view(layout.start.position - forward * reach - right * reach * 0.7f)};
    FillConvex(map, wedge, map_colors::kStart);
}

}  // namespace

Bitmap DrawLevelMap(const TrackLayout& layout, int size) {
    // The view comes first because the bitmap takes its size from it. The lower limit of 64 leaves
    // 16 pixels between the margins; at 48 or less the scale would be zero or negative.
    const MapView view(layout, std::max(size, 64));
    Bitmap map(view.Width(), view.Height(), map_colors::kBackground);
    DrawSolids(map, view, layout);
    DrawSections(map, view, layout);
    DrawMarkers(map, view, layout);
    return map;
}

}  // namespace stuntway::game
