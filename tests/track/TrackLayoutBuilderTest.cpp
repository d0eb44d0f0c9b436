/*
 * Builds small levels from JSON text and checks the geometry, racing line, errors and scripted
 * sections that come out. Most cases hand a list of segments to Parse, which wraps it in a
 * complete level, and then to BuildTrackLayout, either through Build when no error is expected or
 * directly when the errors are the subject. Expected positions are worked out by hand from a track
 * that starts at height 30, heading along +z, with right turns going towards +x. The last part
 * reads the levels in the content folder and checks level ids, so it depends on those files as
 * well as on code.
 */
#include <cmath>
#include <cstdio>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "platform/anim/PathCurve.h"
#include "track/LevelCatalog.h"
#include "track/LevelFileParser.h"
#include "track/ScriptedSectionShapes.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {
namespace {

// Callers supply only the segment list, and the time and reward are filler to complete the level.
// GoogleTest evaluates the streamed message only when the expectation fails, so front() is not
// reached on an empty error list. A failed parse is reported, and the test then carries on with a
// default definition instead of dereferencing an empty optional.
LevelDefinition Parse(const std::string& segments) {
    auto result = ParseLevelFile(R"({"time": 60, "reward": 1, "segments": [)" + segments + "]}", "t.json");
    EXPECT_TRUE(result.errors.empty()) << result.errors.front().Format();
    return result.level.value_or(LevelDefinition{});
}

// For tests that expect a layout without errors. An error is recorded as a failure but the layout
// is still returned, so callers guard with ASSERT before they index into it or dereference a road
// pointer. Tests about errors call BuildTrackLayout themselves.
TrackLayout Build(const std::string& segments) {
    auto built = BuildTrackLayout(Parse(segments), "t.json");
    EXPECT_TRUE(built.errors.empty()) << built.errors.front().Format();
    return built.layout;
}

// Finds the first solid of a segment that is not a rail, so special surfaces count as road too.
// The pointer aims into the layout's own list and is valid only while that layout lives unchanged.
// It is null when the segment has no such solid.
const Solid* FirstRoad(const TrackLayout& layout, int segment) {
    for (const auto& solid : layout.solids) {
        if (solid.segment == segment && solid.surface != SurfaceKind::Rail) return &solid;
    }
    return nullptr;
}

TEST(TrackLayoutBuilder, AStraightIsOneRoadBoxWithRailsAndItsTopAtTheOrigin) {
    auto layout = Build(R"({"kind": "straight", "length": 40}, {"kind": "finish", "length": 10})");
    const Solid* road = FirstRoad(layout, 0);
    ASSERT_TRUE(road);
    // A 40 m straight from z = 0 has its centre at 20 and a half length of 20. The height is
    // checked at the top face, centre plus half extent, because that is the surface the wheels
    // touch. A half width of 5 makes the road 10 m wide.
    EXPECT_NEAR(road->box.center.z, 20.0f, 1e-4f);
    EXPECT_NEAR(road->box.center.y + road->box.halfExtents.y, 30.0f, 1e-4f);
    EXPECT_NEAR(road->box.halfExtents.z, 20.0f, 1e-4f);
    EXPECT_NEAR(road->box.halfExtents.x, 5.0f, 1e-4f);
    int rails = 0;
    // The comparison adds 0 or 1, so this counts the rails of segment 0 alone and leaves out those
    // of the finish.
    for (const auto& solid : layout.solids) rails += solid.segment == 0 && solid.surface == SurfaceKind::Rail;
    EXPECT_EQ(rails, 2);
}

TEST(TrackLayoutBuilder, EachRoadPieceStepsDownFromTheOneBeforeSoWheelsRollOverSeams) {
    auto layout = Build(R"({"kind": "straight", "length": 20}, {"kind": "straight", "length": 20},
                          {"kind": "curve", "turn": "left", "angle": 60, "radius": 30}, {"kind": "finish"})");
    // Starts far above any road so that it can't pass for a real height. The first piece is not
    // compared at all, since pieces++ is still 0 there.
    float previousTop = 1e9f;
    int pieces = 0;
    for (const auto& solid : layout.solids) {
        if (solid.surface != SurfaceKind::Road) continue;
        const float top = solid.box.center.y + solid.box.halfExtents.y;
        if (pieces++ > 0) {
            EXPECT_LT(top, previousTop);
            // The step has to exist but stay under a centimetre, or the road would sink noticeably
            // over many pieces.
            EXPECT_GT(top, previousTop - 0.01f);
        }
        previousTop = top;
    }
    // Makes sure the loop compared a fair number of neighbours, the curve being laid in several
    // pieces.
    EXPECT_GT(pieces, 5);
}

TEST(TrackLayoutBuilder, ARightCurveEndsWhereTheArcEndsFacingTheNewHeading) {
    auto layout = Build(R"({"kind": "curve", "turn": "right", "angle": 90, "radius": 30},
                          {"kind": "checkpoint"}, {"kind": "finish"})");
    // From the origin facing +z, a right turn of 90 degrees with radius 30 ends at (30, 30, 30) facing +x.
    const TriggerVolume& checkpoint = layout.volumes.front();
    // The curve adds no volume of its own, so the checkpoint comes first in the list. Its respawn
    // pose serves as a probe for where the curve ended and which way it points.
    ASSERT_EQ(checkpoint.kind, VolumeKind::CheckPoint);
    EXPECT_NEAR(checkpoint.respawn.position.x, 30.0f, 0.05f);
    EXPECT_NEAR(checkpoint.respawn.position.z, 30.0f, 0.05f);
    // Rotating +z gives the pose's forward direction. After a quarter turn to the right it should
    // be +x, so the x part is close to 1.
    const glm::vec3 facing = checkpoint.respawn.rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
}

TEST(TrackLayoutBuilder, ASlopeGainsItsRiseAndStartsAndEndsLevel) {
    auto layout =
        Build(R"({"kind": "slope", "length": 60, "rise": 6}, {"kind": "checkpoint"}, {"kind": "finish"})");
    // The road starts at 30 and gains 6, and a respawn pose stands 1 above the road, which gives
    // 37.
    EXPECT_NEAR(layout.volumes.front().respawn.position.y, 30.0f + 6.0f + 1.0f, 1e-3f);
    std::vector<float> pitches;
    for (const auto& solid : layout.solids) {
        if (solid.segment == 0 && solid.surface == SurfaceKind::Road) {
            // The y part of a piece's forward direction is the sine of its pitch, so a larger
            // value means a steeper piece. The same trick on the x axis shows any sideways tilt.
            pitches.push_back((solid.box.rotation * glm::vec3(0, 0, 1)).y);
            EXPECT_NEAR((solid.box.rotation * glm::vec3(1, 0, 0)).y, 0.0f, 1e-4f) << "a slope is level across";
        }
    }
    // With fewer than four pieces, comparing the first, middle and last would say little about the
    // shape. The middle must be steeper than both ends.
    ASSERT_GE(pitches.size(), 4u);
    EXPECT_LT(pitches.front(), pitches[pitches.size() / 2]);
    EXPECT_LT(pitches.back(), pitches[pitches.size() / 2]);
}

TEST(TrackLayoutBuilder, ASpiralClimbsOverItselfAndAFlatFullTurnRunsIntoItself) {
    // A full right turn of radius 30 from the origin facing +z comes back round to the origin.
    const std::string spiral = R"({"kind": "straight", "length": 20},
        {"kind": "curve", "turn": "right", "angle": 360, "radius": 30, "rise": 12}, {"kind": "checkpoint"},
        {"kind": "straight", "length": 20}, {"kind": "finish"})";
    auto built = BuildTrackLayout(Parse(spiral), "t.json");
    ASSERT_TRUE(built.errors.empty()) << built.errors.front().Format();
    const Pose& respawn = built.layout.volumes.front().respawn;
    // The 20 m straight moves the start of the turn to (0, 20), and a full circle returns there
    // with the heading unchanged. Only the height differs: 30 + 12 of rise + 1 of respawn
    // clearance = 43.
    EXPECT_NEAR(respawn.position.x, 0.0f, 0.1f);
    EXPECT_NEAR(respawn.position.z, 20.0f, 0.1f);
    EXPECT_NEAR(respawn.position.y, 30.0f + 12.0f + 1.0f, 0.05f);
    EXPECT_NEAR((respawn.rotation * glm::vec3(0, 0, 1)).z, 1.0f, 1e-3f);
    // It leaves and joins the level road gently: the first and last pieces climb least.
    std::vector<float> climbs;
    for (const auto& solid : built.layout.solids) {
        if (solid.segment == 1 && solid.surface == SurfaceKind::Road)
            climbs.push_back((solid.box.rotation * glm::vec3(0, 0, 1)).y);
    }
    ASSERT_GE(climbs.size(), 10u);
    EXPECT_LT(climbs.front(), climbs[climbs.size() / 2]);
    EXPECT_LT(climbs.back(), climbs[climbs.size() / 2]);
    int rails = 0;
    for (const auto& solid : built.layout.solids) rails += solid.segment == 1 && solid.surface == SurfaceKind::Rail;
    EXPECT_EQ(rails, 2 * static_cast<int>(climbs.size())) << "rails along both edges of every piece";
    std::string flat = spiral;
    // Cuts out exactly the 12 characters of the rise entry, comma included, so the JSON stays
    // valid. Change the count together with the text. Without the rise the end of the turn meets
    // its own beginning at the same height, which must give one error.
    flat.replace(flat.find(R"(, "rise": 12)"), 12, "");
    auto crossed = BuildTrackLayout(Parse(flat), "t.json");
    ASSERT_EQ(crossed.errors.size(), 1u);
    EXPECT_NE(crossed.errors[0].Format().find("(the road crosses itself there)"), std::string::npos);
}

TEST(TrackLayoutBuilder, TheDropZoneLiesUnderTheWholeTrackAndReachesPastIt) {
    auto layout = Build(R"({"kind": "straight", "length": 50}, {"kind": "slope", "length": 40, "rise": -5},
                          {"kind": "curve", "turn": "left", "angle": 180, "radius": 30}, {"kind": "finish"})");
    const Box& zone = layout.dropZone;
    // The top face of the zone lies below the lowest point of the track's bounds, so a car still
    // on the road can't touch it.
    EXPECT_LT(zone.center.y + zone.halfExtents.y, layout.boundsMin.y);
    for (const auto& point : layout.racingLine) {
        // Requires each racing point to be more than 40 m inside the zone's edge on both axes, so
        // a car that flies off sideways still lands in it.
        EXPECT_LT(std::abs(point.position.x - zone.center.x), zone.halfExtents.x - 40.0f);
        EXPECT_LT(std::abs(point.position.z - zone.center.z), zone.halfExtents.z - 40.0f);
    }
}

// Checks the speed plan against the limits it must keep. Slowing from v0 to v1 over a step d needs
// v0² <= v1² + 2 * braking * d, which is tested for each neighbouring pair, so the slowing has to
// begin before the brake zone or curve is reached. The settings are passed in explicitly so that
// the expected limits use the same grip, braking and cruise speed as the build.
TEST(TrackLayoutBuilder, RacingSpeedsSlowForTightCurvesAndBrakeZonesInTime) {
    TrackBuildSettings settings;
    auto built =
        BuildTrackLayout(Parse(R"({"kind": "straight", "length": 100}, {"kind": "brake", "length": 20},
                                           {"kind": "curve", "turn": "left", "angle": 90, "radius": 15},
                                           {"kind": "straight", "length": 60}, {"kind": "finish"})"),
                         "t.json", settings);
    const auto& line = built.layout.racingLine;
    ASSERT_GT(line.size(), 10u);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float step = line[i].distance - line[i - 1].distance;
        EXPECT_GT(step, 0.0f);
        // No point asks for more braking than planned to reach the next one.
        EXPECT_LE(line[i - 1].targetSpeed * line[i - 1].targetSpeed,
                  line[i].targetSpeed * line[i].targetSpeed + 2.0f * settings.braking * step + 1e-3f);
        if (line[i].segment == 1) {
            // The brake segment is capped at 70 km/h, and dividing by 3.6 turns that into about
            // 19.4 m/s.
            EXPECT_LE(line[i].targetSpeed, 70.0f / 3.6f);
        }
        if (line[i].segment == 2) {
            // Holding a curve of radius r at speed v takes v² / r of sideways acceleration, so the
            // limit is the root of grip times the radius, here 15.
            EXPECT_LE(line[i].targetSpeed, std::sqrt(settings.lateralGrip * 15.0f) + 1e-3f);
        }
    }
    // 100 m before the brake zone leave the first point free of any slowing, so it runs at cruise
    // speed.
    EXPECT_NEAR(line.front().targetSpeed, settings.cruiseSpeed, 1e-3f);
}

TEST(TrackLayoutBuilder, ARampIsTakenFastEnoughToClearItsGap) {
    auto layout = Build(R"({"kind": "straight", "length": 80}, {"kind": "ramp", "length": 10, "rise": 1.5},
                          {"kind": "gap", "length": 10, "drop": 1.5}, {"kind": "straight", "length": 40},
                          {"kind": "finish"})");
    // The lip slope of 0.3 is twice the ramp's mean slope of 1.5 / 10, as for a parabola that
    // starts level. The distance is the 10 m gap plus 2.5 m. With gravity 9.81 this comes to about
    // 12.6 m/s, so the ramp must be planned at more than about 15.1.
    const float needed = RequiredLaunchSpeed(12.5f, 1.5f, std::atan(0.3f));
    bool sawLip = false;
    for (const auto& point : layout.racingLine) {
        if (point.segment == 1) {
            EXPECT_GT(point.targetSpeed, needed * 1.2f);
            sawLip = true;
        }
        // Points are marked airborne over the gap and nowhere else, neither on the ramp before it
        // nor on the landing.
        EXPECT_EQ(point.airborne, point.segment == 2);
    }
    EXPECT_TRUE(sawLip);
}

// The ramp rises only 0.5 over 40 m, and the negative drop puts the landing 2 m above the lip, so
// the 40 m gap is out of reach. The error must carry the index of the gap, 2 counted from zero,
// and not that of the ramp.
TEST(TrackLayoutBuilder, AGapNoPlannedSpeedClearsIsAnErrorNamingTheSegment) {
    auto built = BuildTrackLayout(
        Parse(R"({"kind": "straight", "length": 10}, {"kind": "ramp", "length": 40, "rise": 0.5},
                                           {"kind": "gap", "length": 40, "drop": -2}, {"kind": "finish"})"),
        "t.json");
    ASSERT_EQ(built.errors.size(), 1u);
    EXPECT_EQ(built.errors[0].segment, 2);
    EXPECT_NE(built.errors[0].Format().find("t.json: segment 2 (gap): a 40 m gap"), std::string::npos);
}

TEST(TrackLayoutBuilder, AGapMessageNeverReadsAsIfThePlannedSpeedWereEnough) {
    // From gaps a planned speed clears to gaps none does: the ones in between need less than the
    // planned speed but not the tenth more a car must have to spare.
    int reported = 0;
    int shortOfTheSpare = 0;
    // Only the gap grows. Short gaps build without errors and are skipped, while longer ones must
    // fail with a message whose numbers make sense together.
    for (int length = 8; length <= 40; ++length) {
        const std::string segments = R"({"kind": "straight", "length": 80}, {"kind": "ramp", "length": 10, "rise": 1.5},
                                       {"kind": "gap", "length": )" +
                                     std::to_string(length) + R"(, "drop": 0}, {"kind": "straight", "length": 40},
                                       {"kind": "finish"})";
        const auto built = BuildTrackLayout(Parse(segments), "t.json");
        if (built.errors.empty()) continue;
        ++reported;
        const std::string message = built.errors[0].Format();
        float needed = 0.0f, spared = 0.0f, planned = 0.0f;
        const auto at = message.find("needs ");
        ASSERT_NE(at, std::string::npos) << message;
        // Reads the numbers back from the message, starting at "needs " to pass over the file and
        // segment names. The result is 3 only if the wording between the numbers matches as well,
        // so rewording the message means changing this format too.
        ASSERT_EQ(std::sscanf(message.c_str() + at, "needs %f m/s at the lip (%f m/s with the tenth a car needs to "
                                                    "spare), more than the %f m/s",
                              &needed, &spared, &planned),
                  3)
            << message;
        EXPECT_GT(spared, planned) << message;
        EXPECT_GE(spared, needed) << message;
        // Counts the cases where only the spare is lacking. If the plan were 20 m/s, a need of 19
        // would be one, since a tenth more makes 20.9. Showing the bare need alone would then read
        // as a contradiction.
        if (needed <= planned) ++shortOfTheSpare;
    }
    EXPECT_GT(reported, 0) << "some gap of the range is too long";
    EXPECT_GT(shortOfTheSpare, 0) << "some gap of the range needs less than the planned speed, but not the spare";
}

TEST(TrackLayoutBuilder, ATrackThatRunsIntoItselfIsAnErrorButAHairpinBesideItselfIsNot) {
    // The straight runs to (0, 80), the half turn leads to (-40, 80) heading back, and the quarter
    // turn ends at (-20, 60) heading along +x. The last straight then crosses x = 0 at z = 60, in
    // the middle of segment 0.
    const std::string loop =
        R"({"kind": "straight", "length": 80}, {"kind": "curve", "turn": "left", "angle": 180,
                                 "radius": 20}, {"kind": "curve", "turn": "left", "angle": 90, "radius": 20},
                                 {"kind": "straight", "length": 60},)";
    auto flat = BuildTrackLayout(Parse(loop + R"({"kind": "finish"})"), "t.json");
    ASSERT_EQ(flat.errors.size(), 1u);
    EXPECT_NE(flat.errors[0].Format().find("(the road crosses itself there)"), std::string::npos);
    EXPECT_NE(flat.errors[0].Format().find("runs into segment 0"), std::string::npos);
    // The way back runs at x = -40, parallel to the way out. With roads reaching 5 m to each side
    // there is plenty of room between them, so nearness alone must not count as a crossing.
    const std::string hairpin =
        R"({"kind": "straight", "length": 80}, {"kind": "curve", "turn": "left", "angle": 180,
                                    "radius": 20}, {"kind": "straight", "length": 80}, {"kind": "finish"})";
    EXPECT_TRUE(BuildTrackLayout(Parse(hairpin), "t.json").errors.empty());
}

// Puts the speed back into the equations of flight. The time to cover 20 m is distance over
// horizontal speed, and the height at that time must be the 2 m drop. For these numbers the speed
// is about 16.9 m/s.
TEST(TrackLayoutBuilder, RequiredLaunchSpeedMatchesTheFlightItPredicts) {
    const float angle = glm::radians(15.0f);
    const float v = RequiredLaunchSpeed(20.0f, 2.0f, angle);
    const float t = 20.0f / (v * std::cos(angle));
    EXPECT_NEAR(v * std::sin(angle) * t - 0.5f * 9.81f * t * t, -2.0f, 1e-3f);
    // Zero is the answer for a flight that no speed can make: a level take-off can't reach a
    // landing 5 m higher. Callers must not read it as needing no speed.
    EXPECT_EQ(RequiredLaunchSpeed(10.0f, -5.0f, 0.0f), 0.0f);
}

// The glass segment covers z = 30 to 38, so its trigger is centred at 34 and its pieces lie
// strictly between those ends at the height of the road before it. The 2 m drop shows only in the
// segment after it, whose top is at 28.
TEST(TrackLayoutBuilder, APlatformLaysItsPiecesAsTheRoadUnderItsTrigger) {
    auto layout = Build(R"({"kind": "straight", "length": 30}, {"kind": "glass", "length": 8, "drop": 2},
                          {"kind": "straight", "length": 30}, {"kind": "finish"})");
    ASSERT_EQ(layout.platforms.size(), 1u);
    const auto& platform = layout.platforms[0];
    EXPECT_EQ(platform.type, ItemType::Glass);
    EXPECT_EQ(platform.pieces.size(), 16u);
    for (const auto& piece : platform.pieces) {
        // Each piece of road sits a little lower than the one before it, to roll over seams.
        EXPECT_NEAR(piece.center.y + piece.halfExtents.y, 30.0f, 0.01f);
        EXPECT_GT(piece.center.z, 30.0f);
        EXPECT_LT(piece.center.z, 38.0f);
    }
    EXPECT_NEAR(platform.trigger.center.z, 34.0f, 1e-4f);
    const Solid* landing = FirstRoad(layout, 2);
    ASSERT_TRUE(landing);
    EXPECT_NEAR(landing->box.center.y + landing->box.halfExtents.y, 28.0f, 0.01f);
}

TEST(TrackLayoutBuilder, TheStartStandsOnTheFirstSegmentAndALevelWithoutAnAiCarHasNoAiRoute) {
    auto layout = Build(R"({"kind": "straight", "length": 50}, {"kind": "finish"})");
    // The car stands 6 m into the first segment and not on the very edge of the road.
    EXPECT_NEAR(layout.start.position.z, 6.0f, 1e-4f);
    EXPECT_FALSE(layout.ai);
}

// --- scripted sections ------------------------------------------------------------------

// A camera station must not stand in the track, must keep away from where the car passes and
// must see its target past the track.
void ExpectClearStation(const TrackLayout& layout, glm::vec3 eye, const std::string& what) {
    // Measures to the solid's box and not to its centre, because a long road piece can have a
    // distant centre and still be close to the station.
    for (const Solid& solid : layout.solids) EXPECT_GE(DistanceToBox(eye, solid.box), 2.4f) << what;
    for (const RacingPoint& point : layout.racingLine) EXPECT_GE(glm::distance(eye, point.position), 6.9f) << what;
    // The flight arcs are measured as well, since the car is far above the road there and passes
    // close to places that are clear of the ground.
    for (const JumpSection& jump : layout.jumps) {
        for (const glm::vec3& point : jump.arc) EXPECT_GE(glm::distance(eye, point), 6.9f) << what;
    }
}

// One level with exactly one jump. The segments must begin with a 40 m straight, because the test
// takes the lip to be at z = 40. The text in what is added to failures to tell the cases apart.
struct JumpCase {
    const char* what;
    const char* segments;
    bool closing;
    std::size_t stations;
};

class JumpLayoutTable : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpLayoutTable, ATakeOffVolumeAnArcThatLandsLevelOnRoadAndClearCameraStations) {
    const JumpCase& c = GetParam();
    const TrackLayout layout = Build(c.segments);
    ASSERT_EQ(layout.jumps.size(), 1u) << c.what;
    const JumpSection& jump = layout.jumps.front();
    EXPECT_EQ(jump.closing, c.closing) << c.what;
    ASSERT_EQ(jump.cameraStations.size(), c.stations) << c.what;
    // The lip is the end of the 40 m run-up; the volume lies on the road just short of it.
    const float lipZ = 40.0f;
    // The volume must end before the lip and begin no more than 4 m ahead of it, so the car is
    // taken over while it still has road under it.
    EXPECT_LT(jump.trigger.center.z + jump.trigger.halfExtents.z, lipZ) << c.what;
    EXPECT_GT(jump.trigger.center.z - jump.trigger.halfExtents.z, lipZ - 4.0f) << c.what;
    // Level at ride height where the car is taken and where it is let go.
    const glm::vec3 first = jump.arc.front();
    const glm::vec3 last = jump.arc.back();
    EXPECT_NEAR(first.y, 30.0f + kRideHeight, 1e-3f) << c.what;
    // Two last points at equal height mean the car is let go in level motion, not while it is
    // still sinking. The arc needs at least two points for this.
    EXPECT_NEAR(last.y - jump.arc[jump.arc.size() - 2].y, 0.0f, 1e-3f) << c.what;
    float top = 0.0f;
    for (const glm::vec3& p : jump.arc) top = std::max(top, p.y);
    // The peak must be over 5 m above the road, so an arc that merely skims the gap fails.
    EXPECT_GT(top, 30.0f + 5.0f) << c.what;
    // Let go over road, never over the gap.
    bool overRoad = false;
    for (const Solid& solid : layout.solids) {
        // Leaves out the run-up, so that only road from the lip onwards can count as the landing.
        if (solid.surface != SurfaceKind::Road || solid.box.center.z < lipZ) continue;
        // Brings the arc's end into the box's own axes, where being over a turned or tilted piece
        // is a plain comparison with its half extents. A positive local y puts the point above the
        // box's centre.
        const glm::vec3 local = glm::inverse(solid.box.rotation) * (last - solid.box.center);
        overRoad = overRoad || (std::abs(local.x) < solid.box.halfExtents.x &&
                                std::abs(local.z) < solid.box.halfExtents.z && local.y > 0.0f);
    }
    EXPECT_TRUE(overRoad) << c.what;
    for (const Pose& station : jump.cameraStations) ExpectClearStation(layout, station.position, c.what);
    if (c.closing) {
        // Carried on through the finish's volume.
        for (const TriggerVolume& volume : layout.volumes) {
            if (volume.kind != VolumeKind::FinishPoint) continue;
            // A closing jump must release the car more than 2 m beyond the far side of the finish
            // volume, so the flight passes right through it.
            EXPECT_GT(last.z, volume.box.center.z + volume.box.halfExtents.z + 2.0f) << c.what;
        }
    }
}

// A 15 m jump gets one station, and those of 24, 25 and 30 m get two. In the last case a half turn
// of radius 11 brings the road back 22 m to the right of the jump, and the 150 m straight carries
// it past the whole flight, so stations there have to avoid a second stretch of road.
INSTANTIATE_TEST_SUITE_P(
    TrackLayoutBuilder, JumpLayoutTable,
    ::testing::Values(
        JumpCase{"a short jump has one station",
                 R"({"kind": "straight", "length": 40}, {"kind": "jump", "length": 15, "rise": 6},
                    {"kind": "finish"})",
                 false, 1},
        JumpCase{"a long jump has two",
                 R"({"kind": "straight", "length": 40}, {"kind": "jump", "length": 30, "rise": 8, "drop": 3},
                    {"kind": "finish"})",
                 false, 2},
        JumpCase{"a closing jump ends past the finish",
                 R"({"kind": "straight", "length": 40}, {"kind": "closingJump", "length": 25, "rise": 7},
                    {"kind": "finish"})",
                 true, 2},
        JumpCase{"a jump with the track coming back beside it",
                 R"({"kind": "straight", "length": 40}, {"kind": "jump", "length": 24, "rise": 6},
                    {"kind": "curve", "turn": "right", "angle": 180, "radius": 11},
                    {"kind": "straight", "length": 150}, {"kind": "finish"})",
                 false, 2}));

// One figure on an otherwise fixed track. The ride text is pasted into the JSON as the value of
// the coaster's "ride" entry.
struct RideCase {
    const char* what;
    const char* ride;
    glm::vec3 upHalfWay;  ///< the car's up at the middle of its figure
};

class CoasterLayoutTable : public ::testing::TestWithParam<RideCase> {};

TEST_P(CoasterLayoutTable, TheRideTurnsTheCarAsItsFigureAsksAndEndsOnTheRoadLevel) {
    const RideCase& c = GetParam();
    const TrackLayout layout = Build(std::string(R"({"kind": "straight", "length": 30},
        {"kind": "coaster", "length": 80, "rise": 16, "ride": ")") +
                                     c.ride + R"("}, {"kind": "straight", "length": 40}, {"kind": "finish"})");
    ASSERT_EQ(layout.coasters.size(), 1u);
    const CoasterSection& coaster = layout.coasters.front();
    // Waypoints and ups are parallel lists: the same index gives a position and the car's up
    // direction there. Unequal lengths would make the indexing below invalid.
    ASSERT_EQ(coaster.waypoints.size(), coaster.ups.size());
    EXPECT_FALSE(coaster.rails.empty());
    // The ride begins where the car enters; its first waypoint is a few metres on.
    EXPECT_GT(coaster.waypoints.front().z, 30.0f) << c.what;
    EXPECT_LT(coaster.waypoints.front().z, 34.0f) << c.what;
    // The figure's middle is the point whose up turns furthest from the world's.
    std::size_t middle = 0;
    for (std::size_t i = 0; i < coaster.ups.size(); ++i) {
        // The smallest y marks the car that is tipped over furthest. The comparison is strict, so
        // the first of several equal points is taken.
        if (coaster.ups[i].y < coaster.ups[middle].y) middle = i;
    }
    EXPECT_LT(glm::distance(coaster.ups[middle], c.upHalfWay), 0.05f) << c.what;
    // The figure rises 16, so its middle should be well up, over 12 m above the road.
    EXPECT_GT(coaster.waypoints[middle].y, 30.0f + 12.0f) << c.what;
    // It starts and ends standing on the road, heading along it.
    const glm::vec3 end = coaster.waypoints.back();
    EXPECT_NEAR(end.y, 30.0f + kRideHeight, 0.05f) << c.what;
    // The 30 m straight plus the 80 m coaster put the end of the ride at z = 110.
    EXPECT_NEAR(end.z, 110.0f, 0.05f) << c.what;
    EXPECT_NEAR(end.x, 0.0f, 0.05f) << c.what;
    EXPECT_EQ(coaster.ups.back(), glm::vec3(0, 1, 0)) << c.what;
    ASSERT_FALSE(coaster.cameraStations.empty()) << c.what;
    for (const Pose& station : coaster.cameraStations) ExpectClearStation(layout, station.position, c.what);
    // The road runs on under the ride.
    EXPECT_NE(FirstRoad(layout, 1), nullptr) << c.what;
}

// Loop and corkscrew both turn the car's up to straight down half way. The wall ride tips it only
// a quarter turn, towards -x, the left side of the track, so its lowest up has y = 0.
INSTANTIATE_TEST_SUITE_P(TrackLayoutBuilder, CoasterLayoutTable,
                         ::testing::Values(RideCase{"a loop rides its top upside down", "loop", {0, -1, 0}},
                                           RideCase{"a corkscrew rolls over once", "corkscrew", {0, -1, 0}},
                                           RideCase{"a wall ride stands the car sideways", "wall", {-1, 0, 0}}));

TEST(ShippedLevels, EveryIntroFliesTheTrackClearOfTheCarAndEndsBehindIt) {
    for (const LevelId id : ShippedLevels(ContentFolder())) {
        auto level = LoadLevel(id, ContentFolder());
        ASSERT_TRUE(level) << LevelIdText(id);
        const TrackLayout& layout = level->layout;
        // The curve and the checks of its ends need several points to work with. ASSERT stops here
        // before front() and back() are used on an empty path.
        ASSERT_GE(layout.flyOver.size(), 3u);
        const PathCurve curve(layout.flyOver, false);
        const glm::vec3 car = layout.start.position;
        // Samples the curve itself at 201 places, since it can pass closer to the car between two
        // control points than at either of them.
        for (int i = 0; i <= 200; ++i) {
            EXPECT_GE(glm::distance(curve.Position(static_cast<float>(i) / 200.0f), car), 4.0f)
                << LevelIdText(id);
        }
        // It begins over the far end of the track and ends behind the car, looking its way.
        EXPECT_GT(glm::distance(layout.flyOver.front(), car), 100.0f) << LevelIdText(id);
        // In the car's own axes negative z is behind it, whichever way the level starts, so this
        // asks for more than 5 m behind. The dot product below then checks that the path ends
        // moving roughly the way the car faces.
        const glm::vec3 local = glm::inverse(layout.start.rotation) * (layout.flyOver.back() - car);
        EXPECT_LT(local.z, -5.0f) << LevelIdText(id);
        EXPECT_GT(glm::dot(curve.Direction(1.0f), layout.start.rotation * glm::vec3(0, 0, 1)), 0.5f)
            << LevelIdText(id);
        for (const JumpSection& jump : layout.jumps) {
            for (const Pose& station : jump.cameraStations)
                ExpectClearStation(layout, station.position, std::string(LevelIdText(id)));
        }
    }
}

TEST(ShippedLevels, EveryShippedLevelReadsAndLaysOut) {
    const auto levels = ShippedLevels(ContentFolder());
    // Fails when the content folder is missing or nearly empty, where the loop alone would pass
    // without having checked a thing.
    ASSERT_GE(levels.size(), 3u);
    for (const LevelId id : levels) {
        auto loaded = LoadLevel(id, ContentFolder());
        ASSERT_TRUE(loaded) << LevelIdText(id);
        EXPECT_FALSE(loaded->layout.racingLine.empty());
    }
}

TEST(LevelIds, ReadModeNamesAndNumbers) {
    // Names are matched without regard to case, and several names or a number can stand for the
    // same setting. The level number runs from 0 to 9.
    const std::pair<const char*, LevelId> good[] = {
        {"post:3", {GameSetting::PostApocalyptic, 3}},  {"2:9", {GameSetting::future, 9}},
        {"Retro:0", {GameSetting::PostApocalyptic, 0}}, {"FUTURISTIC:4", {GameSetting::future, 4}},
        {"Present:7", {GameSetting::present, 7}},       {"pOsT:1", {GameSetting::PostApocalyptic, 1}},
    };
    for (const auto& [text, id] : good) EXPECT_EQ(ParseLevelId(text), id) << text;
    // Covers two digits, a sign, trailing text, a missing or unknown setting, near misses of real
    // names and a space before the colon. The whole text has to match, not just its beginning.
    for (const char* bad : {"present", "present:10", "mars:1", "present:-1", "present:1x", ":1", "3:0",
                            "retros:1", "futur:1", "present :1"}) {
        EXPECT_FALSE(ParseLevelId(bad)) << bad;
    }
    EXPECT_EQ(LevelIdText({GameSetting::future, 4}), "future:4");
    // The file name pads the level to two digits, while the id text above keeps it as a single
    // one.
    EXPECT_EQ(LevelFilePath({GameSetting::PostApocalyptic, 4}).string(), "levels/post/04.json");
}

}  // namespace
}  // namespace stuntway::game
