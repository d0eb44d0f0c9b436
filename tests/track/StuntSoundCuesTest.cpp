// When the car's stunts sound: a real jump lands with a thump as hard as its fall and took off
// with a whoosh; a bump, a ride's flight, a pause and a respawn's jump of place do not.
#include <gtest/gtest.h>

#include "track/StuntSoundCues.h"

namespace stuntway::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Take-offs and landings add up over all runs of a Drive, while lastLanding and wind hold just the
// latest value.
struct Totals {
    int takeOffs = 0;
    int landings = 0;
    float lastLanding = 0.0f;
    float wind = 0.0f;
};

// Drives `cues` through frames: `forward` m/s along x, falling at `fall` m/s while airborne.
struct Drive {
    // Kept from one Run to the next, so a jump is written as three runs: on the ground, in the
    // air, on the ground again.
    StuntSoundCues cues;
    glm::vec3 at{0.0f};
    Totals totals;

    void Run(float seconds, float forward, int wheels, float fall = 0.0f, bool riding = false) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            // The cues are handed positions and frame time but no speed, so both `forward` and
            // `fall` reach them only as movement between frames.
            at += glm::vec3(forward * kFrame, -fall * kFrame, 0.0f);
            const StuntCues c = cues.Next({.seconds = kFrame, .position = at, .wheelsOnGround = wheels, .riding = riding});
            totals.takeOffs += c.takeOff ? 1 : 0;
            if (c.landing > 0.0f) {
                ++totals.landings;
                totals.lastLanding = c.landing;
            }
            totals.wind = c.wind;
        }
    }
};

TEST(StuntSoundCues, AJumpTakesOffOnceAndLandsAsHardAsItFalls) {
    struct Case {
        const char* name;
        float fall;
        float thump;
    };
    // The middling row expects 0.3 + 0.7 * 0.5 = 0.65, halfway between 0.3 and the full thump of
    // 1. The landing run itself has no fall, so the thump has to come from the descent before it.
    for (const auto& row : {Case{"a soft landing", 1.0f, StuntSoundCues::kSoftestThump},
                            Case{"a middling one", 8.0f, 0.3f + 0.7f * 0.5f},
                            Case{"a hard one", 20.0f, 1.0f}}) {
        Drive drive;
        drive.Run(1.0f, 25.0f, 4);
        drive.Run(0.8f, 25.0f, 0, row.fall);
        drive.Run(0.5f, 25.0f, 4);
        EXPECT_EQ(drive.totals.takeOffs, 1) << row.name;
        EXPECT_EQ(drive.totals.landings, 1) << row.name;
        EXPECT_NEAR(drive.totals.lastLanding, row.thump, 0.02f) << row.name;
    }
}

TEST(StuntSoundCues, BumpsSlowHopsAndRidesMakeNoJumpSounds) {
    Drive bump;
    bump.Run(1.0f, 25.0f, 4);
    // About six frames off the ground count as a bump, where the 0.8 s of the other drives count
    // as a flight.
    bump.Run(0.1f, 25.0f, 0, 5.0f);
    bump.Run(0.5f, 25.0f, 4);
    EXPECT_EQ(bump.totals.takeOffs + bump.totals.landings, 0);

    Drive slow;
    slow.Run(1.0f, 5.0f, 4);
    slow.Run(0.8f, 5.0f, 0, 5.0f);
    slow.Run(0.5f, 5.0f, 4);
    EXPECT_EQ(slow.totals.takeOffs, 0) << "a take-off needs speed";
    EXPECT_EQ(slow.totals.landings, 1) << "any landing after a flight thumps";

    Drive ride;
    ride.Run(1.0f, 25.0f, 4);
    ride.Run(1.5f, 25.0f, 0, 0.0f, true);
    // Still airborne after the ride lets go: this must not pass for a take-off, though the car is
    // fast enough, yet the touchdown that follows must thump.
    ride.Run(0.5f, 25.0f, 0, 10.0f);
    ride.Run(0.5f, 25.0f, 4);
    EXPECT_EQ(ride.totals.takeOffs, 0) << "the ride has its own whoosh";
    EXPECT_EQ(ride.totals.landings, 1);
}

TEST(StuntSoundCues, WindRisesWithSpeedAndStillsInAPauseAndAcrossARespawn) {
    // Starts below any wind so that silence at speed 0 passes. Equal values pass too, as the wind
    // may level off at its loudest.
    float last = -1.0f;
    for (const float speed : {0.0f, 10.0f, 20.0f, 35.0f, 60.0f}) {
        Drive drive;
        drive.Run(1.0f, speed, 4);
        EXPECT_GE(drive.totals.wind, last) << speed;
        last = drive.totals.wind;
    }
    EXPECT_FLOAT_EQ(last, StuntSoundCues::kLoudestWind);

    Drive drive;
    drive.Run(1.0f, 40.0f, 4);
    ASSERT_GT(drive.totals.wind, 0.0f);
    EXPECT_EQ(drive.cues.Next({.seconds = 0.0f, .position = drive.at, .wheelsOnGround = 4}).wind, 0.0f);

    Drive standing;
    standing.Run(0.5f, 0.0f, 4);
    // Moved without any time passing: read as travel, 400 m in one frame of 1/60 s would be 24,000
    // m/s and full wind.
    standing.at += glm::vec3(400.0f, 0.0f, 0.0f);  // put back at the last checkpoint
    standing.Run(0.2f, 0.0f, 4);
    EXPECT_EQ(standing.totals.wind, 0.0f);
}

}  // namespace
}  // namespace stuntway::game
