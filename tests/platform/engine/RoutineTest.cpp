// Routines and delayed calls on the virtual clock (1/60 s a frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace stuntway {
namespace {

// Component that owns the routines under test. Their bodies append to log, mostly with the frame
// number, so one list shows both the order of the resumes and the frame each fell in.
class Runner : public Component {
public:
    std::vector<std::string> log;
    std::int64_t Frame() const { return Time::Frame(); }

    Routine Steps() {
        log.push_back("start@" + std::to_string(Frame()));
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Frame()));
        // A wait of zero still suspends: the routine resumes at frame 2 here, not again within
        // frame 1.
        co_await Seconds(0);
        log.push_back("zero@" + std::to_string(Frame()));
    }
    Routine WaitScaled(double s) {
        co_await Seconds(s);
        log.push_back("scaled@" + std::to_string(Frame()));
    }
    Routine WaitReal(double s) {
        co_await RealSeconds(s);
        log.push_back("real@" + std::to_string(Frame()));
    }
    // Never ends by itself, so each entry in the log stands for one resume and a missing one shows
    // that the routine was stopped.
    Routine Forever(std::string name) {
        for (;;) {
            log.push_back(name);
            co_await NextFrame();
        }
    }
    Routine Inner() {
        log.push_back("inner-start");
        co_await NextFrame();
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-start");
        // Awaiting a routine runs it as part of this one. Its first section runs at once, and the
        // outer body goes on in the very frame the inner one ends.
        co_await Inner();
        log.push_back("outer-end@" + std::to_string(Frame()));
    }
    Routine Spawner() {
        // Started rather than awaited, so the child runs on its own and outlives this routine.
        StartRoutine(Forever("child"));
        co_await NextFrame();
        log.push_back("spawner-end");
    }
    Routine AtEnd() {
        co_await EndOfFrame();
        log.push_back("end-of-frame@" + std::to_string(Frame()));
    }
};

class RoutineTest : public testing::EngineFixture {
protected:
    Runner& runner = Make("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, BodyRunsAtOnceAndAZeroWaitResumesInALaterFrame) {
    runner.StartRoutine(runner.Steps());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start@0"}));
    RunFrames(1);
    RunFrames(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start@0", "next@1", "zero@2"}));
}

TEST_F(RoutineTest, ARoutineMadeButNeverStartedDoesNothing) {
    { Routine unused = runner.Steps(); }
    RunFrames(3);
    EXPECT_TRUE(runner.log.empty());
}

struct TimeScaleCase {
    double scale;
    bool scaledDone;  // a 0.5 s scaled wait after 1 s of real time
    bool realDone;    // a 0.5 s real wait after 1 s of real time
};

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(RoutineTimeScaleTest, ScaledWaitsFollowTheTimeScaleRealWaitsDoNot) {
    // The scale has to be set before the time passes, since the scaled wait adds up scaled frame
    // time. At 0.001 one real second counts as 0.001 s and the 0.5 s wait stays open, while at 2.0
    // it counts as 2 s and ends.
    Time::SetScale(static_cast<float>(GetParam().scale));
    runner.StartRoutine(runner.WaitScaled(0.5));
    runner.StartRoutine(runner.WaitReal(0.5));
    RunFor(1.0);
    auto has = [&](std::string_view prefix) {
        for (auto& l : runner.log) {
            if (l.starts_with(prefix)) return true;
        }
        return false;
    };
    EXPECT_EQ(has("scaled@"), GetParam().scaledDone);
    EXPECT_EQ(has("real@"), GetParam().realDone);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(TimeScaleCase{1.0, true, true}, TimeScaleCase{0.0, false, true},
                                           TimeScaleCase{0.001, false, true}, TimeScaleCase{2.0, true, true}));

TEST_F(RoutineTest, RealWaitEndsInTheFrameWhereItsTimeIsReached) {
    Time::SetScale(0.001f);
    runner.StartRoutine(runner.WaitReal(0.5));
    RunFor(1.0);
    // 0.5 s at 1/60 s a frame is reached at frame 30.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real@30"}));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    runner.StartRoutine(runner.Forever("a"));
    runner.StartRoutine(runner.Forever("b"));
    RunFrames(2);
    // The first pair comes from StartRoutine, which runs each body up to its first wait, and the
    // two frames add one pair each.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
}

TEST_F(RoutineTest, DeactivationEndsTheOwnersRoutinesButNotItsDelayedCalls) {
    int called = 0;
    auto handle = runner.StartRoutine(runner.Forever("tick"));
    // Due while the object is inactive, which shows that delayed calls go on where routines are
    // ended.
    runner.CallAfter(0.1f, [&] { ++called; });
    runner.Object().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    RunFor(0.2);
    // The single entry was written by StartRoutine before the deactivation, and no later frame
    // adds another.
    EXPECT_EQ(runner.log.size(), 1u);
    EXPECT_EQ(called, 1);
    runner.Object().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(runner.log.size(), 1u) << "a stopped routine does not come back with the object";
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    runner.StartRoutine(runner.Outer());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"outer-start", "inner-start"}));
    // One frame covers both the inner routine's last part and the outer's continuation, with no
    // extra frame lost in handing control back.
    RunFrames(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end@1"}));
}

TEST_F(RoutineTest, ARoutineThatStartsAnotherOwnsNeitherItsLifeNorItsOrder) {
    auto spawner = runner.StartRoutine(runner.Spawner());
    // Frame 1 logs spawner-end and then child, and frame 2 logs child alone. The leading child
    // entry dates from the moment the spawner was started.
    RunFrames(2);
    EXPECT_FALSE(spawner.IsRunning());
    // The spawner was started first, so it resumes first in every later pass.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"child", "spawner-end", "child", "child"}));
}

TEST_F(RoutineTest, UntilHoldsTrueAtOnceWithoutWaiting) {
    bool open = false;
    int passes = 0;
    // The closure has to outlive its coroutines. A lambda's captures stay in the closure object
    // and are not copied into the coroutine frame, so calling a temporary lambda here would leave
    // them dangling.
    auto body = [&]() -> Routine {
        co_await Until([&] { return open; });
        ++passes;
    };
    runner.StartRoutine(body());
    RunFrames(2);
    EXPECT_EQ(passes, 0);
    open = true;
    RunFrames(1);
    EXPECT_EQ(passes, 1);
    // The condition already holds, so the routine runs to its end inside StartRoutine and the
    // count rises without a frame.
    runner.StartRoutine(body());
    EXPECT_EQ(passes, 2);
}

TEST_F(RoutineTest, StoppingItselfEndsTheRoutineSafely) {
    RoutineHandle self;
    auto body = [&]() -> Routine {
        // The handle is assigned only after StartRoutine returns. Waiting a frame first makes sure
        // that self refers to this routine when it is used to stop it.
        co_await NextFrame();
        runner.StopRoutine(self);
        co_await NextFrame();
        runner.log.push_back("never");
    };
    self = runner.StartRoutine(body());
    RunFrames(3);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_TRUE(runner.log.empty());
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    // Moves the clock to frame 1, so the expected number differs from the starting frame. The
    // routine is then started between frames and its wait ends within the next one, frame 2.
    RunFrames(1);
    runner.StartRoutine(runner.AtEnd());
    RunFrames(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"end-of-frame@2"}));
}

TEST_F(RoutineTest, DelayedCallsRunInDueOrderAndCanBeCancelled) {
    std::vector<int> order;
    // Added latest first, so the result {1, 3} can come only from sorting by due time, with the
    // 0.2 s call removed.
    runner.CallAfter(0.3f, [&] { order.push_back(3); });
    const CallId cancelled = runner.CallAfter(0.2f, [&] { order.push_back(2); });
    runner.CallAfter(0.1f, [&] { order.push_back(1); });
    runner.CancelCall(cancelled);
    RunFor(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(RoutineTest, DelayedCallsStopAtTimeScaleZeroAndDieWithTheirOwner) {
    int called = 0;
    Time::SetScale(0.0f);
    runner.CallAfter(0.1f, [&] { ++called; });
    RunFor(1.0);
    EXPECT_EQ(called, 0);
    // The call is still pending after the frozen second. Destroying its owner before time moves
    // again is what keeps it from running.
    Time::SetScale(1.0f);
    Component::Destroy(runner.Object());
    RunFor(1.0);
    EXPECT_EQ(called, 0);
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
    struct Stepper : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    auto& stepper = Make("s").AddComponent<Stepper>();
    RunFrames(1);  // first frame
    // Clears steps taken during the warm-up frame, so that the count covers exactly one second.
    stepper.steps = 0;
    RunFor(1.0);
    // 50 steps in one second means a fixed step of 0.02 s, although frames are 1/60 s long. Some
    // frames therefore take no step.
    EXPECT_EQ(stepper.steps, 50);
    Time::SetScale(0.0f);
    RunFor(1.0);
    EXPECT_EQ(stepper.steps, 50);
}

}  // namespace
}  // namespace stuntway
