/*
 * Checks how a driver's human flaws (late inputs, a wandering aim, uneven pedals) change what the
 * car is given. A style, either drawn from a seed or written out with one flaw set, goes into a
 * driver with a seed of its own, and the tests step that driver by a fixed sixtieth of a second
 * without an engine. The driver carries state from step to step, so two runs are comparable when
 * both have taken the same number of steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "track/HumanDriver.h"

namespace stuntway::game {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The inputs the car gets while the driver means a full brake for the first `holdSteps` steps,
// then full throttle.
std::vector<DrivingInput> Drive(HumanDriver driver, int steps, int holdSteps) {
    // The driver comes in by value, so the caller's own keeps its state. One entry is stored per
    // step, which lets a test index the result by step number.
    std::vector<DrivingInput> got;
    for (int i = 0; i < steps; ++i) {
        DrivingInput wanted;
        wanted.brake = i < holdSteps ? 1.0f : 0.0f;
        wanted.throttle = i < holdSteps ? 0.0f : 1.0f;
        got.push_back(driver.Apply(wanted, kStep));
    }
    return got;
}

TEST(HumanDriver, TheSameSeedDrivesTheSameWayAndOtherSeedsDiffer) {
    const DriverStyle a = HumanDriverStyle(7);
    const DriverStyle b = HumanDriverStyle(7);
    EXPECT_EQ(a.reactionSeconds, b.reactionSeconds);
    EXPECT_EQ(a.pace, b.pace);
    HumanDriver first(a, 7);
    HumanDriver second(b, 7);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(first.AimOffset(kStep), second.AimOffset(kStep));
    int differing = 0;
    // Seed 7 is among the twenty and gives the same pace as `a`, so at least 19 differing means
    // that each other seed must differ.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) differing += HumanDriverStyle(seed).pace != a.pace;
    EXPECT_GE(differing, 19);
}

TEST(HumanDriver, StylesStayWithinAPlayersSpread) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const DriverStyle style = HumanDriverStyle(seed);
        EXPECT_GE(style.reactionSeconds, 0.12f);
        EXPECT_LE(style.reactionSeconds, 0.32f);
        EXPECT_GT(style.pace, 0.8f);
        EXPECT_LE(style.pace, 1.05f);
        HumanDriver driver(style, seed);
        for (int i = 0; i < 300; ++i) ASSERT_LE(std::abs(driver.AimOffset(kStep)), style.aimWander + 1e-4f);
    }
}

TEST(HumanDriver, TheAimWandersToBothSidesOfTheLine) {
    HumanDriver driver(DriverStyle{.aimWander = 1.0f}, 5);
    float least = 0.0f, most = 0.0f;
    // A full minute of steps, 3600 in all, gives a slow wander time to reach both sides.
    for (int i = 0; i < 60 * 60; ++i) {
        const float offset = driver.AimOffset(kStep);
        least = std::min(least, offset);
        most = std::max(most, offset);
    }
    EXPECT_LT(least, -0.3f);
    EXPECT_GT(most, 0.3f);
}

TEST(HumanDriver, AnInputReachesTheCarOneReactionTimeLate) {
    const DriverStyle style{.reactionSeconds = 0.25f};
    const std::vector<DrivingInput> got = Drive(HumanDriver(style, 1), 60, 20);
    // A quarter second is 15 steps, so a brake released at step 20 lasts through step 34. Rounding
    // matters because the float quotient may fall just below 15. Braking is expected from step 0
    // too, so the first input already counts while the delay fills.
    const int delay = static_cast<int>(std::lround(0.25f / kStep));
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const bool braking = i < 20 + delay;
        EXPECT_EQ(got[static_cast<std::size_t>(i)].brake > 0.0f, braking);
        EXPECT_EQ(got[static_cast<std::size_t>(i)].throttle > 0.0f, !braking);
    }
}

TEST(HumanDriver, WithoutFlawsItPassesTheInputOnUnchanged) {
    const std::vector<DrivingInput> got = Drive(HumanDriver(DriverStyle{}, 3), 40, 10);
    for (int i = 0; i < 40; ++i) {
        EXPECT_FLOAT_EQ(got[static_cast<std::size_t>(i)].brake, i < 10 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(got[static_cast<std::size_t>(i)].throttle, i < 10 ? 0.0f : 1.0f);
    }
    HumanDriver driver(DriverStyle{}, 3);
    EXPECT_EQ(driver.AimOffset(kStep), 0.0f);
}

TEST(HumanDriver, PedalErrorsKeepThePedalsInRangeAndABrakeNeverLetsGo) {
    HumanDriver driver(DriverStyle{.pedalNoise = 0.9f}, 11);
    for (int i = 0; i < 600; ++i) {
        DrivingInput wanted;
        wanted.throttle = 0.9f;
        // The brake switches on every other step: noise may change how hard it presses, but not
        // whether it presses.
        wanted.brake = i % 2 == 0 ? 0.8f : 0.0f;
        const DrivingInput got = driver.Apply(wanted, kStep);
        ASSERT_GE(got.throttle, 0.0f);
        ASSERT_LE(got.throttle, 1.0f);
        ASSERT_EQ(got.brake > 0.0f, wanted.brake > 0.0f);
    }
}

}  // namespace
}  // namespace stuntway::game
