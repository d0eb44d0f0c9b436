#pragma once
// The shapes of the scripted sections, as plain geometry: the arc a jump carries the car along,
// the path and rails of a roller-coaster ride, and the choice of a camera's place that stands
// clear of the track and sees what it films.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "track/LevelDefinition.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

/// How high a car's origin stands above the road it rests on (metres).
inline constexpr float kRideHeight = 0.55f;

/// A place on the road: the surface point and the road's level forward and right.
struct RoadFrame {
    glm::vec3 origin{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

/// The arc of a jump from `runIn` metres before the lip at `lip` to `runOut` metres past the
/// far edge, `length` metres on and `drop` lower: it leaves and lands level at ride height and
/// peaks `rise` metres above the straight line between, half-way.
std::vector<glm::vec3> JumpArc(const RoadFrame& lip, float runIn, float length, float rise, float drop,
                               float runOut);

/// The car's way through a coaster ride and its up at every point.
struct RidePath {
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> ups;
};

/// A ride over `length` metres of road from `start` whose figure is `size` metres tall.
RidePath CoasterPath(const RoadFrame& start, float length, float size, CoasterRide ride);

/// Two rails and their sleepers along `path`, under the car's wheels.
std::vector<Box> RailsAlong(const RidePath& path);

/// The distance from `point` to the nearest point of `box` (0 inside).
float DistanceToBox(glm::vec3 point, const Box& box);

/// What a camera's place must stay clear of.
struct ViewObstacles {
    const std::vector<Box>* solids = nullptr;  ///< the track's boxes and rails
    std::vector<glm::vec3> carWay;             ///< where the car passes
    float solidClearance = 2.5f;
    float carClearance = 7.0f;
};

/// The first candidate that stands clear of the obstacles and has a free line of sight to
/// `target`, or nothing.
std::optional<glm::vec3> ClearViewpoint(const std::vector<glm::vec3>& candidates, glm::vec3 target,
                                        const ViewObstacles& obstacles);

/// The pose of a camera at `eye` looking at `target`.
Pose LookingAt(glm::vec3 eye, glm::vec3 target);

}  // namespace stuntway::game
