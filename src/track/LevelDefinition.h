#pragma once
// A level as its file describes it: level-wide values and a chain of segments that the track
// builder lays end to end. Plain data; the parser fills it and checks every value's range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameSetting.h"
#include "core/Medals.h"

namespace stuntway::game {

enum class SegmentKind {
    Straight,
    Curve,
    Slope,
    Ramp,
    Gap,
    Jump,
    ClosingJump,
    Coaster,
    Glass,
    Plastic,
    Brake,
    CheckPoint,
    Pickup,
    Finish,
};

/// The figure a roller-coaster ride makes over its road.
enum class CoasterRide {
    Loop,       ///< a vertical loop
    Corkscrew,  ///< one roll round the road's axis
    WallRide,   ///< up a curved wall to the right until the car stands sideways
};

/// The name a level file uses for `kind` ("straight", "closingJump", ...).
std::string_view SegmentKindName(SegmentKind kind);

/// One segment. Only the members its kind uses are meaningful; the rest keep their defaults.
struct SegmentSpec {
    SegmentKind kind = SegmentKind::Straight;
    float length = 0.0f;           ///< metres along the road (a finish: its run-out)
    float angle = 0.0f;            ///< curve: degrees turned (past 360 a spiral)
    float radius = 0.0f;           ///< curve: metres, at the road's centre line
    float bank = 0.0f;             ///< curve: degrees of roll at its middle
    int turn = 0;                  ///< curve: -1 left, +1 right
    float rise = 0.0f;             ///< slope, ramp, curve: metres gained; jump and coaster: arc height
    float drop = 0.0f;             ///< gap, jump, platform: how much lower the road goes on
    float speed = 0.0f;            ///< brake: top speed inside, km/h
    float offset = 0.0f;           ///< pickup: sideways place, -1 left edge .. +1 right edge
    float transitionSpeed = 0.0f;  ///< jump: path fraction per second
    float duration = 0.0f;         ///< coaster: seconds of the ride
    CoasterRide ride = CoasterRide::Loop;  ///< coaster: the figure it makes

    friend bool operator==(const SegmentSpec&, const SegmentSpec&) = default;
};

/// A place on the track: metres along it from its start, and sideways from the middle (-1 the
/// left edge's lane, +1 the right edge's).
struct TrackPlace {
    float along = 0.0f;
    float side = 0.0f;

    friend bool operator==(const TrackPlace&, const TrackPlace&) = default;
};

/// The level's AI car: where it starts and where it drives to. A level with one has a holder for
/// its AI car; a level without one has no AI car.
struct AiRouteSpec {
    TrackPlace start;
    TrackPlace destination;

    friend bool operator==(const AiRouteSpec&, const AiRouteSpec&) = default;
};

/// The light a level is played in.
enum class TimeOfDay { Morning, Day, Dusk, Night };

/// The colours of a level's ground, scenery accents and haze.
enum class Palette { Meadow, Autumn, Harbour, Sand, Neon, Rust, Ash, Toxic, Ember, Cyan, Violet, Gold, Ice };

/// The mix of scenery standing around a level's track.
enum class Dressing { Park, Suburb, Town, Skyscrapers, Harbour, Rocks, Ruins, Scrapyard, Towers, Spires, Pylons };

/// How a level looks, as its file chooses; what it leaves out its mode decides.
struct LevelLook {
    std::optional<TimeOfDay> time;
    std::optional<Palette> palette;
    std::optional<Dressing> dressing;
    std::optional<float> density;  ///< share of the scenery's places that hold a prop, 0..1

    friend bool operator==(const LevelLook&, const LevelLook&) = default;
};

/// The names a level file uses for these ("dusk", "harbour", "skyscrapers", ...).
std::string_view TimeOfDayName(TimeOfDay time);
std::string_view PaletteName(Palette palette);
std::string_view DressingName(Dressing dressing);

struct LevelDefinition {
    std::string name;
    float time = 0.0f;                    ///< countdown seconds
    int reward = 0;                       ///< cash paid on completion
    std::uint32_t seed = 0;               ///< drives the scenery around the track
    float width = 10.0f;                  ///< road width, metres
    glm::vec3 origin{0.0f, 30.0f, 0.0f};  ///< road surface at the start of the first segment
    float heading = 0.0f;                 ///< degrees; 0 drives along +z, 90 along +x
    std::optional<AiRouteSpec> ai;        ///< none: the level has no AI car
    /// The medal times the file states; none: derived from the countdown (MedalTimesOf).
    std::optional<MedalTimes> medals;
    LevelLook look;
    /// The mode a player's own track is played in; none for a shipped level, whose folder says.
    std::optional<GameSetting> era;
    std::vector<SegmentSpec> segments;

    friend bool operator==(const LevelDefinition&, const LevelDefinition&) = default;
};

/// The level's medal times: the file's, or derived from its countdown.
inline MedalTimes MedalTimesOf(const LevelDefinition& level) {
    return level.medals.value_or(DerivedMedalTimes(level.time));
}

}  // namespace stuntway::game
