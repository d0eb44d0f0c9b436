#pragma once
// What the track builder makes of a level: plain geometry and the places of every trigger,
// ready to be turned into scene objects. No objects here, so it can be built and checked
// without an engine.
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "track/ItemType.h"
#include "track/LevelDefinition.h"

namespace stuntway::game {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// An oriented box: local +z runs along the road, +y up, +x to the right.
struct Box {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
};

enum class SurfaceKind { Road, Ramp, Rail, Arch };

/// A static, solid piece of the track.
struct Solid {
    Box box;
    SurfaceKind surface = SurfaceKind::Road;
    int segment = -1;
};

enum class VolumeKind { CheckPoint, FinishPoint, BrakeZone, Pickup };

/// A trigger volume carrying one of the simple track components.
struct TriggerVolume {
    VolumeKind kind = VolumeKind::CheckPoint;
    Box box;
    int segment = -1;
    Pose respawn;           ///< checkpoint: where the car is put back
    float speedKmh = 0.0f;  ///< brake zone: top speed inside
};

/// Loose pieces laid as the road over a gap, and the volume that bursts them.
struct BreakablePlatform {
    ItemType type = ItemType::Glass;
    Box trigger;
    std::vector<Box> pieces;
    int segment = -1;
};

/// A scripted jump: the take-off volume, the arc the car is carried along, its cameras (the
/// second, when there is one, takes over after 40 % of the arc).
struct JumpSection {
    Box trigger;
    std::vector<glm::vec3> arc;
    std::vector<Pose> cameraStations;
    float transitionSpeed = 0.5f;
    bool closing = false;
    int segment = -1;
};

/// A roller-coaster ride: the volume that starts it, its cameras and the car's waypoints with
/// the car's up at each (it turns over in a loop), and the track drawn along the ride.
struct CoasterSection {
    Box trigger;
    /// Where the ride is filmed from: the first from its start, each next one from its share
    /// of the ride's time in `stationStarts` on, each near enough that the car fills the picture.
    std::vector<Pose> cameraStations;
    std::vector<float> stationStarts;
    std::vector<glm::vec3> waypoints;
    std::vector<glm::vec3> ups;
    std::vector<Box> deck;   ///< the road the car rides on through the figure
    std::vector<Box> rails;  ///< the kerbs along the deck's edges
    CoasterRide ride = CoasterRide::Loop;
    float duration = 6.0f;
    int segment = -1;
};

/// A point of the line the autopilot follows, with the speed to hold there.
struct RacingPoint {
    glm::vec3 position{0.0f};
    float distance = 0.0f;     ///< metres from the start along the line
    float targetSpeed = 0.0f;  ///< m/s
    bool airborne = false;     ///< over a gap or a scripted section: hold the inputs steady
    int segment = -1;
};

/// Where the AI car stands before the race (its pivot above the road) and where it drives to.
struct AiRoute {
    Pose start;
    Pose destination;
};

/// Where a segment begins: the road surface at its start and the way it runs there.
struct SegmentStart {
    glm::vec3 position{0.0f};
    float heading = 0.0f;  ///< degrees, -180..180, as a level file's "heading"
};

struct TrackLayout {
    float width = 10.0f;
    std::vector<SegmentStart> segmentStarts;  ///< one a segment, in order
    std::vector<Solid> solids;
    std::vector<TriggerVolume> volumes;
    std::vector<BreakablePlatform> platforms;
    std::vector<JumpSection> jumps;
    std::vector<CoasterSection> coasters;
    Box dropZone;
    Pose start;
    std::optional<AiRoute> ai;  ///< none: the level has no AI car
    std::vector<RacingPoint> racingLine;
    /// The intro fly-over, from high over the finish back to behind the car at the start.
    std::vector<glm::vec3> flyOver;
    /// What the fly-over camera looks at from each of its points: the track ahead of it on its
    /// way back to the start, and at last the road ahead of the car.
    std::vector<glm::vec3> flyOverLook;
    /// Where cameras stand (jump and coaster stations, the fly-over): scenery keeps clear.
    std::vector<glm::vec3> viewpoints;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

}  // namespace stuntway::game
