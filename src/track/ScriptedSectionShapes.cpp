#include "track/ScriptedSectionShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace stuntway::game {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kArcStep = 1.5f;
constexpr float kDeckThickness = 0.3f;
constexpr float kKerbWidth = 0.3f;
constexpr float kKerbHeight = 0.35f;
// Points laid along the road before and after a ride's figure.
constexpr float kRideStep = 3.0f;
constexpr int kFigureSteps = 36;

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Zero with zero slope at both ends, 1 half-way.
float Bump(float t) {
    return 16.0f * t * t * (1.0f - t) * (1.0f - t);
}

// Adds to both lists at once, which keeps every point paired with its up.
struct Rider {
    RidePath path;
    void Add(glm::vec3 point, glm::vec3 up) {
        path.points.push_back(point);
        path.ups.push_back(glm::normalize(up));
    }
};

// Straight road points from `from` to `to` metres along, drifting sideways from `sideFrom`
// to `sideTo`; the first point is left out (the figure before has it).
void AddRoad(Rider& rider, const RoadFrame& road, float from, float to, float sideFrom, float sideTo) {
    // Rounding up keeps steps within kRideStep along the road: 10 m gives four of 2.5 m. The
    // minimum of one still lays the end point of an empty stretch.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kRideStep)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        rider.Add(road.origin + road.forward * (from + (to - from) * t) +
                      road.right * (sideFrom + (sideTo - sideFrom) * Smooth(t)) + kUp * kRideHeight,
                  kUp);
    }
}

}  // namespace

std::vector<glm::vec3> JumpArc(const RoadFrame& lip, float runIn, float length, float rise, float drop,
                               float runOut) {
    const float span = runIn + length + runOut;
    // A span of 26 m gives 18 steps and so 19 points, both ends included.
    const int steps = std::max(2, static_cast<int>(std::ceil(span / kArcStep)));
    std::vector<glm::vec3> arc;
    arc.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float x = -runIn + span * static_cast<float>(i) / static_cast<float>(steps);
        // Clamping holds the run-in and run-out flat. Half-way over a jump with drop 2 and rise 4,
        // the height is 0.55 - 1 + 4 = 3.55 m. The length divides here, so it must be above zero.
        const float t = std::clamp(x / length, 0.0f, 1.0f);
        const float height = kRideHeight - drop * Smooth(t) + rise * Bump(t);
        arc.push_back(lip.origin + lip.forward * x + kUp * height);
    }
    return arc;
}

RidePath CoasterPath(const RoadFrame& start, float length, float size, CoasterRide ride) {
    Rider rider;
    rider.Add(start.origin + kUp * kRideHeight, kUp);
    const glm::vec3 f = start.forward;
    const glm::vec3 r = start.right;
    const glm::vec3 base = start.origin + kUp * kRideHeight;
    const float twoPi = glm::two_pi<float>();
    switch (ride) {
        case CoasterRide::Loop: {
            // The way in keeps to one side of the road and the way out, a deck's width and its
            // kerbs across, to the other, so that the two pass beside each other; then the way
            // drifts back to the middle of the road.
            const float radius = size / 2.0f;
            const float middle = length / 2.0f;
            const float side = (RideDeckWidth(CoasterRide::Loop) + 2.0f * kKerbWidth + 0.3f) / 2.0f;
            AddRoad(rider, start, 0.0f, middle, 0.0f, -side);
            for (int i = 1; i <= kFigureSteps; ++i) {
                const float a = twoPi * static_cast<float>(i) / kFigureSteps;
                rider.Add(base + f * (middle + radius * std::sin(a)) + kUp * (radius - radius * std::cos(a)) +
                              r * (-side + 2.0f * side * a / twoPi),
                          kUp * std::cos(a) - f * std::sin(a));
            }
            AddRoad(rider, start, middle, length, side, 0.0f);
            break;
        }
        case CoasterRide::Corkscrew: {
            const float radius = size / 2.0f;
            const float from = 0.2f * length;
            const float to = 0.8f * length;
            AddRoad(rider, start, 0.0f, from, 0.0f, 0.0f);
            for (int i = 1; i <= kFigureSteps; ++i) {
                const float t = static_cast<float>(i) / kFigureSteps;
                const float a = twoPi * t;
                rider.Add(base + f * (from + (to - from) * t) + kUp * (radius - radius * std::cos(a)) +
                              r * (radius * std::sin(a)),
                          kUp * std::cos(a) - r * std::sin(a));
            }
            AddRoad(rider, start, to, length, 0.0f, 0.0f);
            break;
        }
        case CoasterRide::WallRide: {
            const float radius = size;
            const float from = 0.2f * length;
            const float to = 0.8f * length;
            AddRoad(rider, start, 0.0f, from, 0.0f, 0.0f);
            for (int i = 1; i <= kFigureSteps; ++i) {
                const float t = static_cast<float>(i) / kFigureSteps;
                const float a = glm::half_pi<float>() * std::sin(glm::pi<float>() * t);
                rider.Add(base + f * (from + (to - from) * t) + kUp * (radius - radius * std::cos(a)) +
                              r * (radius * std::sin(a)),
                          kUp * std::cos(a) - r * std::sin(a));
            }
            AddRoad(rider, start, to, length, 0.0f, 0.0f);
            break;
        }
    }
    return std::move(rider.path);
}

float RideDeckWidth(CoasterRide ride) {
    return ride == CoasterRide::WallRide ? 9.0f : 4.6f;
}

RideTrack RideTrackAlong(const RidePath& path, float width) {
    RideTrack track;
    if (path.points.empty()) return track;
    // On the level road before and after the figure the car drives on the road itself.
    const float roadHeight = path.points.front().y;
    const auto onRoad = [&](std::size_t i) {
        return path.ups[i].y > 0.999f && std::abs(path.points[i].y - roadHeight) < 0.05f;
    };
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        if (onRoad(i - 1) && onRoad(i)) continue;
        const glm::vec3 a = path.points[i - 1];
        const glm::vec3 b = path.points[i];
        const float length = glm::distance(a, b);
        if (length < 1e-3f) continue;
        const glm::vec3 forward = (b - a) / length;
        const glm::vec3 wanted = glm::normalize(path.ups[i - 1] + path.ups[i]);
        const glm::vec3 right = glm::normalize(glm::cross(wanted, forward));
        const glm::vec3 up = glm::cross(forward, right);
        const glm::quat rotation = glm::quatLookAtLH(forward, up);
        // The deck's top lies a hair above the wheels' line, so that where the figure meets
        // the road the two never draw in the same place.
        const glm::vec3 under = (a + b) / 2.0f - up * (kRideHeight - 0.04f);
        // Pieces overlap a little so that the curve shows no gaps on its outer side.
        const float halfLength = length / 2.0f + 0.12f;
        track.deck.push_back({under - up * kDeckThickness / 2.0f, rotation, {width / 2.0f, kDeckThickness / 2.0f, halfLength}});
        for (float side : {-1.0f, 1.0f}) {
            track.kerbs.push_back({under + right * (side * (width / 2.0f + kKerbWidth / 2.0f)) + up * (kKerbHeight / 2.0f - kDeckThickness),
                                   rotation, {kKerbWidth / 2.0f, kKerbHeight / 2.0f + kDeckThickness / 2.0f, halfLength}});
        }
    }
    return track;
}

float DistanceToBox(glm::vec3 point, const Box& box) {
    // In the box's own axes only the excess over each half extent counts: (4, 0, 5) against half
    // extents of 1 leaves (3, 0, 4), a distance of 5.
    const glm::vec3 local = glm::inverse(box.rotation) * (point - box.center);
    return glm::length(glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0.0f)));
}

namespace {

// Whether the segment from `a` to `b` passes through `box` (slabs in the box's own frame).
bool SegmentMeetsBox(glm::vec3 a, glm::vec3 b, const Box& box) {
    const glm::quat toBox = glm::inverse(box.rotation);
    const glm::vec3 from = toBox * (a - box.center);
    const glm::vec3 span = toBox * (b - a);
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(span[axis]) < 1e-6f) {
            if (std::abs(from[axis]) > box.halfExtents[axis]) return false;
            continue;
        }
        float t0 = (-box.halfExtents[axis] - from[axis]) / span[axis];
        float t1 = (box.halfExtents[axis] - from[axis]) / span[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// The eye stands clear of the car's way and of every solid, and the line from it to `shortOf`
// metres before `target` meets none.
bool Clear(glm::vec3 eye, glm::vec3 target, const ViewObstacles& obstacles, float shortOf) {
    for (const glm::vec3& point : obstacles.carWay) {
        if (glm::distance(point, eye) < obstacles.carClearance) return false;
    }
    if (!obstacles.solids) return true;
    const float sight = glm::distance(eye, target);
    const glm::vec3 end = sight > shortOf ? target + (eye - target) * (shortOf / sight) : eye;
    const glm::vec3 middle = (eye + target) / 2.0f;
    for (const Box& box : *obstacles.solids) {
        // Boxes far from the whole line of sight cannot touch it.
        if (glm::distance(box.center, middle) > glm::length(box.halfExtents) + sight / 2.0f + obstacles.solidClearance)
            continue;
        if (DistanceToBox(eye, box) < obstacles.solidClearance) return false;
        if (SegmentMeetsBox(eye, end, box)) return false;
    }
    return true;
}

// A single target stands over the road the car is on: only the way to its last metres must be free.
constexpr float kRoadReach = 3.0f;

}  // namespace

std::optional<glm::vec3> ClearViewpoint(const std::vector<glm::vec3>& candidates, glm::vec3 target,
                                        const ViewObstacles& obstacles) {
    for (const glm::vec3& eye : candidates) {
        if (Clear(eye, target, obstacles, kRoadReach)) return eye;
    }
    return std::nullopt;
}

float PictureShare(glm::vec3 center, glm::quat boxRotation, glm::vec3 halfExtents, glm::vec3 eye, glm::quat rotation,
                   float fovDegrees, float aspect) {
    const glm::quat toCamera = glm::inverse(rotation);
    const glm::vec3 middle = toCamera * (center - eye);
    const float slope = std::tan(glm::radians(fovDegrees) / 2.0f);
    if (middle.z <= 0.1f) return 0.0f;
    if (std::abs(middle.x / (middle.z * slope * aspect)) > 1.0f || std::abs(middle.y / (middle.z * slope)) > 1.0f)
        return 0.0f;
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const glm::vec3 local = toCamera * (center + boxRotation * (sign * halfExtents) - eye);
        const float depth = std::max(local.z, 0.1f);
        // In units of the picture's half-height.
        const glm::vec2 at{local.x / (depth * slope), local.y / (depth * slope)};
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    // Only what the picture shows of it counts.
    low = glm::max(low, glm::vec2(-aspect, -1.0f));
    high = glm::min(high, glm::vec2(aspect, 1.0f));
    const glm::vec2 size = glm::max(high - low, glm::vec2(0.0f)) / 2.0f;
    return std::max(size.x, size.y);
}

std::vector<FilmedPoint> FilmedAlong(const std::vector<glm::vec3>& way, const std::vector<glm::vec3>& ups) {
    std::vector<FilmedPoint> filmed;
    for (std::size_t i = 0; i < way.size(); ++i) {
        const glm::vec3 ahead = i + 1 < way.size() ? way[i + 1] - way[i] : (i > 0 ? way[i] - way[i - 1] : glm::vec3(0, 0, 1));
        const glm::vec3 up = i < ups.size() ? ups[i] : kUp;
        if (glm::length(ahead) < 1e-4f) continue;
        const glm::quat turn = glm::quatLookAtLH(glm::normalize(ahead), up);
        filmed.push_back({way[i], turn});
        // The car passes between the points too, where a line can graze the deck's edge.
        for (float t : {0.25f, 0.5f, 0.75f}) {
            if (i + 1 < way.size()) filmed.push_back({glm::mix(way[i], way[i + 1], t), turn});
        }
    }
    return filmed;
}

std::optional<glm::vec3> FramingViewpoint(const std::vector<glm::vec3>& candidates,
                                          const std::vector<FilmedPoint>& filmed, const Framing& framing,
                                          const ViewObstacles& obstacles) {
    std::optional<glm::vec3> best;
    float bestShare = -1.0f;
    for (const glm::vec3& eye : candidates) {
        float smallest = 1e9f;
        for (const FilmedPoint& point : filmed) {
            // Each point is where the car is: the line must reach it whole, and the middle of
            // its body above it.
            const glm::vec3 body = point.at + point.carRotation * glm::vec3(0.0f, framing.carHalfExtents.y, 0.0f);
            if (!Clear(eye, point.at, obstacles, 0.0f) || !Clear(eye, body, obstacles, 0.0f)) {
                smallest = -1.0f;
                break;
            }
            const glm::quat looking = LookingAt(eye, point.at).rotation;
            smallest = std::min(smallest, PictureShare(point.at, point.carRotation, framing.carHalfExtents, eye,
                                                       looking, framing.fovDegrees, framing.aspect));
        }
        if (smallest >= framing.share) return eye;
        if (smallest > bestShare) {
            bestShare = smallest;
            best = eye;
        }
    }
    return bestShare >= 0.0f ? best : std::nullopt;
}

Pose LookingAt(glm::vec3 eye, glm::vec3 target) {
    // Eye and target must differ, since a zero vector has no direction.
    const glm::vec3 forward = glm::normalize(target - eye);
    return {eye, glm::quatLookAtLH(forward, kUp)};
}

}  // namespace stuntway::game
