/*
 * Samples jumps and coaster rides into points, lays rail boxes beneath a ride and picks camera
 * places. CoasterPath gathers matching points and ups, which RailsAlong turns into boxes; such
 * boxes can be among the solids ClearViewpoint tests, and LookingAt turns a chosen eye into a
 * pose. The functions share no changing state, so each result depends on its arguments alone.
 */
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
constexpr float kRailGauge = 0.8f;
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
            // The loop steps sideways by its own width so that the way out passes beside the
            // way in, then drifts back to the middle of the road.
            const float radius = size / 2.0f;
            const float middle = length / 2.0f;
            const float shift = 3.0f;
            AddRoad(rider, start, 0.0f, middle, 0.0f, 0.0f);
            for (int i = 1; i <= kFigureSteps; ++i) {
                // The up vector points at the circle's centre. With size 12, a quarter turn puts
                // the car 6 m ahead and 6 m up with its up facing backwards; half a turn puts it
                // upside down at 12 m.
                const float a = twoPi * static_cast<float>(i) / kFigureSteps;
                rider.Add(base + f * (middle + radius * std::sin(a)) + kUp * (radius - radius * std::cos(a)) +
                              r * (shift * a / twoPi),
                          kUp * std::cos(a) - f * std::sin(a));
            }
            // Starts at the sideways shift where the loop ended, or the path would jump.
            AddRoad(rider, start, middle, length, shift, 0.0f);
            break;
        }
        case CoasterRide::Corkscrew: {
            const float radius = size / 2.0f;
            const float from = 0.2f * length;
            const float to = 0.8f * length;
            AddRoad(rider, start, 0.0f, from, 0.0f, 0.0f);
            for (int i = 1; i <= kFigureSteps; ++i) {
                // Moving forward while turning stretches the circle into one full twist over the
                // middle 60 % of the road.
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
            // The full size serves as radius, since the car climbs only a quarter circle: at 90
            // degrees it is exactly that much higher.
            const float radius = size;
            const float from = 0.2f * length;
            const float to = 0.8f * length;
            AddRoad(rider, start, 0.0f, from, 0.0f, 0.0f);
            for (int i = 1; i <= kFigureSteps; ++i) {
                const float t = static_cast<float>(i) / kFigureSteps;
                // Swings from 0 up to 90 degrees half-way and back to 0, so the car returns to the
                // road the way it climbed.
                const float a = glm::half_pi<float>() * std::sin(glm::pi<float>() * t);
                rider.Add(base + f * (from + (to - from) * t) + kUp * (radius - radius * std::cos(a)) +
                              r * (radius * std::sin(a)),
                          kUp * std::cos(a) - r * std::sin(a));
            }
            AddRoad(rider, start, to, length, 0.0f, 0.0f);
            break;
        }
    }
    // A member of a local is not moved from automatically on return, hence the explicit move.
    return std::move(rider.path);
}

std::vector<Box> RailsAlong(const RidePath& path) {
    std::vector<Box> rails;
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const glm::vec3 a = path.points[i - 1];
        const glm::vec3 b = path.points[i];
        const float length = glm::distance(a, b);
        // Coinciding points give no direction, and dividing by their distance would spoil the
        // rotation.
        if (length < 1e-3f) continue;
        const glm::vec3 forward = (b - a) / length;
        // The averaged up need not be square to the chord, so right and up are rebuilt from it.
        // Neighbouring ups must not be opposite, nor their average parallel to the chord.
        const glm::vec3 wanted = glm::normalize(path.ups[i - 1] + path.ups[i]);
        const glm::vec3 right = glm::normalize(glm::cross(wanted, forward));
        const glm::vec3 up = glm::cross(forward, right);
        const glm::quat rotation = glm::quatLookAtLH(forward, up);
        const glm::vec3 under = (a + b) / 2.0f - up * (kRideHeight + 0.15f);
        // The extra 0.05 m at each end makes successive rails overlap a little.
        for (float side : {-1.0f, 1.0f})
            rails.push_back({under + right * (side * kRailGauge), rotation, {0.1f, 0.1f, length / 2.0f + 0.05f}});
        // Every second stretch gets a sleeper, slightly below the rails and reaching past both.
        if (i % 2 == 0) rails.push_back({under - up * 0.12f, rotation, {kRailGauge + 0.2f, 0.06f, 0.2f}});
    }
    return rails;
}

float DistanceToBox(glm::vec3 point, const Box& box) {
    // In the box's own axes only the excess over each half extent counts: (4, 0, 5) against half
    // extents of 1 leaves (3, 0, 4), a distance of 5.
    const glm::vec3 local = glm::inverse(box.rotation) * (point - box.center);
    return glm::length(glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0.0f)));
}

namespace {

bool Clear(glm::vec3 eye, glm::vec3 target, const ViewObstacles& obstacles) {
    for (const glm::vec3& point : obstacles.carWay) {
        if (glm::distance(point, eye) < obstacles.carClearance) return false;
    }
    if (!obstacles.solids) return true;
    const float sight = glm::distance(eye, target);
    const int samples = static_cast<int>(sight);
    for (const Box& box : *obstacles.solids) {
        const float reach = glm::length(box.halfExtents);
        // Boxes far from the whole line of sight cannot touch it.
        const glm::vec3 middle = (eye + target) / 2.0f;
        // Compares bounding spheres, widened by the clearance so that a box close to the eye is
        // not skipped.
        if (glm::distance(box.center, middle) > reach + sight / 2.0f + obstacles.solidClearance) continue;
        if (DistanceToBox(eye, box) < obstacles.solidClearance) return false;
        // The last metres reach the road the car is on: only the way there must be free.
        for (int i = 1; i < samples - 3; ++i) {
            const glm::vec3 at = eye + (target - eye) * (static_cast<float>(i) / sight);
            if (DistanceToBox(at, box) < 0.05f) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<glm::vec3> ClearViewpoint(const std::vector<glm::vec3>& candidates, glm::vec3 target,
                                        const ViewObstacles& obstacles) {
    // The order of candidates is the order of preference; an empty list gives nothing.
    for (const glm::vec3& eye : candidates) {
        if (Clear(eye, target, obstacles)) return eye;
    }
    return std::nullopt;
}

Pose LookingAt(glm::vec3 eye, glm::vec3 target) {
    // Eye and target must differ, since a zero vector has no direction.
    const glm::vec3 forward = glm::normalize(target - eye);
    return {eye, glm::quatLookAtLH(forward, kUp)};
}

}  // namespace stuntway::game
