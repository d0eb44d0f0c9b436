#include "platform/engine/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace stuntway {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A loop on a fake clock: each frame takes `work`, then the pacer may sleep, which moves the
// clock on to where it was asked to wake.
class PacedLoop {
public:
    explicit PacedLoop(FramePacerSettings settings)
        : pacer_(settings, [this] { return now_; }, [this](Clock::time_point until) {
              sleeps_.push_back(until - now_);
              now_ = until;
          }) {}

    /// Runs `count` frames of `work` each and returns how long they took in all.
    Clock::duration Run(int count, Clock::duration work, bool input = false) {
        const Clock::time_point start = now_;
        for (int i = 0; i < count; ++i) {
            now_ += work;
            pacer_.EndFrame(input);
        }
        return now_ - start;
    }
    FramePacer& pacer() { return pacer_; }
    std::vector<Clock::duration>& sleeps() { return sleeps_; }

private:
    Clock::time_point now_{1000s};
    std::vector<Clock::duration> sleeps_;
    FramePacer pacer_;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(FramePacerTest, CapsAFastLoopAtTheTargetRateWithoutDrift) {
    PacedLoop loop({.framesPerSecond = 60.0});
    loop.Run(1, 1ms);
    EXPECT_NEAR(Seconds(loop.Run(600, 2ms)), 10.0, 1e-3) << "600 frames at 60 a second take 10 s";
    EXPECT_NEAR(Seconds(loop.sleeps().back()), 1.0 / 60.0 - 0.002, 1e-6);
}

TEST(FramePacerTest, ALongFrameRestartsTheScheduleInsteadOfBurstingToCatchUp) {
    PacedLoop loop({.framesPerSecond = 60.0});
    loop.Run(5, 2ms);
    loop.sleeps().clear();
    loop.Run(1, 200ms);
    EXPECT_TRUE(loop.sleeps().empty()) << "no wait after a frame that ran long";
    loop.Run(1, 2ms);
    ASSERT_EQ(loop.sleeps().size(), 1u);
    EXPECT_NEAR(Seconds(loop.sleeps().back()), 1.0 / 60.0 - 0.002, 1e-6) << "the next frame is paced from now";
}

TEST(FramePacerTest, AnUntouchedIdleSceneDropsToTheIdleRateAndInputBringsFullSpeedBack) {
    struct Case {
        const char* name;
        double framesPerSecond;  // 0: the display syncs full speed
        bool idleAllowed;
        double expectIdleSeconds;  // for 300 frames after the idle delay, 0 when not idle
    };
    const Case cases[] = {
        {"paced menu", 60.0, true, 10.0},
        {"display-synced menu", 0.0, true, 10.0},
        {"race", 60.0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacedLoop loop({.framesPerSecond = c.framesPerSecond, .idleFramesPerSecond = 30.0, .idleAfterSeconds = 5.0});
        loop.pacer().SetIdleAllowed(c.idleAllowed);
        loop.Run(1, 1ms, /*input=*/true);
        loop.Run(400, 16ms);  // past the five seconds without input
        const double idle = Seconds(loop.Run(300, 1ms));
        if (c.expectIdleSeconds > 0.0) {
            EXPECT_TRUE(loop.pacer().Idle());
            EXPECT_NEAR(idle, c.expectIdleSeconds, 0.05);
        } else {
            EXPECT_FALSE(loop.pacer().Idle());
        }
        loop.Run(1, 1ms, /*input=*/true);
        EXPECT_FALSE(loop.pacer().Idle()) << "input ends the idle at once";
    }
}

TEST(FramePacerTest, NoRateLeavesTheLoopUnpaced) {
    PacedLoop loop({.framesPerSecond = 0.0, .idleFramesPerSecond = 0.0});
    loop.pacer().SetIdleAllowed(true);
    EXPECT_EQ(loop.Run(1000, 1ms), 1000ms);
    EXPECT_TRUE(loop.sleeps().empty());
}

}  // namespace
}  // namespace stuntway
