#pragma once
// The shapes of the scripted sections, as plain geometry: the arc a jump carries the car along,
// the path and rails of a roller-coaster ride, and the choice of a camera's place that stands
// clear of the track and sees what it films.
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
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

/// The track a ride's car runs on where it leaves the road: a deck `width` metres wide under
/// the wheels, turned with the car's up, and a low kerb along each edge.
struct RideTrack {
    std::vector<Box> deck;
    std::vector<Box> kerbs;
};
RideTrack RideTrackAlong(const RidePath& path, float width);

/// How wide a ride's deck is: a wall ride's is a wall.
float RideDeckWidth(CoasterRide ride);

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

/// How large a box of `halfExtents` around `center` (world), turned by `boxRotation`, looks
/// through a camera at `eye` facing `rotation` (+z ahead) with vertical field of view
/// `fovDegrees`, at `aspect`: the larger side of the part of the picture it covers, as a share
/// of the picture's height; 0 when its centre is out of the picture or behind the camera.
float PictureShare(glm::vec3 center, glm::quat boxRotation, glm::vec3 halfExtents, glm::vec3 eye, glm::quat rotation,
                   float fovDegrees, float aspect);

/// Where the car is at a moment of a ride, and how it is turned.
struct FilmedPoint {
    glm::vec3 at{0.0f};
    glm::quat carRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// How large a camera that turns after the car must show it.
struct Framing {
    float fovDegrees = 60.0f;
    float aspect = 4.0f / 3.0f;  ///< the narrowest screen shape played
    /// Checked on the smallest car: every other shows larger.
    float share = 0.13f;
    glm::vec3 carHalfExtents{0.9f, 0.55f, 1.8f};
};

/// The points of a ride's way, and a few between each two, with the car's turn at each, its
/// nose along the way.
std::vector<FilmedPoint> FilmedAlong(const std::vector<glm::vec3>& way, const std::vector<glm::vec3>& ups);

/// The first candidate that stands clear of the obstacles, has a free line of sight to the car
/// at every one of `filmed` and, turned to look at it, shows it at least as large as `framing`
/// asks; when none does, the one of those with free lines that shows it largest; or nothing.
std::optional<glm::vec3> FramingViewpoint(const std::vector<glm::vec3>& candidates,
                                          const std::vector<FilmedPoint>& filmed, const Framing& framing,
                                          const ViewObstacles& obstacles);

/// The pose of a camera at `eye` looking at `target`.
Pose LookingAt(glm::vec3 eye, glm::vec3 target);

}  // namespace stuntway::game
