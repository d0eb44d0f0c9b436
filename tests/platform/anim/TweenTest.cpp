// Tweens on the virtual clock: timing, time bases, callbacks, loops, kill, owners.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace stuntway {
namespace {

// Starts tweens, steps the engine and checks the values that their setters receive, along with
// completion counts and the state of their handles. A tween is made by a Tweens call and
// configured by chaining on what that call returns; the anim system then advances it once a frame.
// The tests cover scaled and real time, delays, loops, killing, and how a tween's life is tied to
// an object or a scene. Since the first step takes no time, a tween of n frames ends on frame n +
// 1.
class TweenTest : public testing::AnimFixture {};

TEST_F(TweenTest, EndsInTheFrameItsDurationHasPassed) {
    float value = -1.0f;
    int completions = 0;
    Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    RunFrames(1);  // the first step applies the start value and takes no time
    EXPECT_EQ(value, 0.0f);
    RunFrames(59);
    // After 60 frames the tween has run for 59/60 s and stands at about 9.83; the next frame lands
    // on 10 and completes it.
    EXPECT_LT(value, 10.0f);
    EXPECT_EQ(completions, 0);
    RunFrames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Anim().RunningTweenCount(), 0u);
}

TEST_F(TweenTest, IntCountUpReachesTheExactTarget) {
    std::vector<int> shown;
    Tweens::Int(0, 1250, 2.0f, [&](int v) { shown.push_back(v); }).SetRealTime(true);
    RunFor(3.0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 1250);
    // The values never step back because the default ease, OutQuad, rises all the way; an ease
    // that overshoots would break this.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float real = 0.0f;
    float scaled = 0.0f;
    int realDone = 0;
    Tweens::Float(0.0f, 1.0f, 2.0f, [&](float v) { real = v; }).SetRealTime(true).OnComplete([&] {
        ++realDone;
    });
    Tweens::Float(0.0f, 1.0f, 2.0f, [&](float v) { scaled = v; });
    Time::SetScale(0.0f);
    // At scale 0 the real-time tween completes in these two seconds while the scaled one holds its
    // start value.
    RunFor(2.0 + 2 * kFrame);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(scaled, 0.0f);
    Time::SetScale(0.5f);
    // Two seconds at half scale are one second of tween time, so the 2 s tween is under way but
    // not finished.
    RunFor(2.0);
    EXPECT_GT(scaled, 0.0f);
    EXPECT_LT(scaled, 1.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartBack) {
    std::vector<float> values;
    Tweens::Float(5.0f, 6.0f, 0.5f, [&](float v) { values.push_back(v); }).SetDelay(0.5f);
    RunFor(0.5 - kFrame / 2);
    EXPECT_TRUE(values.empty());
    RunFor(0.5 + 2 * kFrame);
    ASSERT_FALSE(values.empty());
    // The start may be noticed up to a frame late. One frame of a 0.5 s OutQuad covers about 0.066
    // of the range, which the tolerance of 0.1 allows.
    EXPECT_NEAR(values.front(), 5.0f, 0.1f);
    EXPECT_EQ(values.back(), 6.0f);
}

TEST_F(TweenTest, LoopsRunTheirCyclesAndYoyoEndsAtTheStart) {
    struct Case {
        LoopMode mode;
        int cycles;
        float end;
    };
    for (const Case& c :
         {Case{LoopMode::Restart, 3, 1.0f}, Case{LoopMode::Yoyo, 2, 0.0f}, Case{LoopMode::Yoyo, 3, 1.0f}}) {
        float value = -1.0f;
        int completions = 0;
        float lowestAfterStart = 2.0f;
        Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.cycles, c.mode)
            .OnComplete([&] { ++completions; });
        RunFor(0.75);
        // Taken near the middle of the second cycle, where both modes are around 0.5: Restart is
        // on its way up again and Yoyo on its way down. A tween that stopped after one cycle would
        // still read 1.
        lowestAfterStart = value;
        RunFor(0.5 * c.cycles);
        // Yoyo turns round each cycle, so an even number of cycles ends at the start value and an
        // odd number at the target.
        EXPECT_EQ(value, c.end) << c.cycles << " cycles";
        EXPECT_EQ(completions, 1);
        EXPECT_LT(lowestAfterStart, 0.75f) << "the second cycle did not start over or turn back";
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    int updates = 0;
    // A loop count of -1 means no end: the 0.1 s tween is still active after 5 s, some fifty
    // cycles later.
    TweenHandle handle = Tweens::Custom(0.1f, [](float) {}).SetLoops(-1).OnUpdate([&] { ++updates; });
    RunFor(5.0);
    EXPECT_TRUE(handle.IsActive());
    handle.Kill();
    const int before = updates;
    RunFrames(5);
    EXPECT_EQ(updates, before);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        float value = 0.0f;
        int completions = 0;
        TweenHandle handle =
            Tweens::Float(0.0f, 8.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
        RunFor(0.25);
        // Kill(true) jumps to the final value 8 and runs the completion callback before it
        // returns; Kill(false) leaves the value where it was and calls nothing.
        handle.Kill(complete);
        const float atKill = value;
        RunFor(1.0);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(value, complete ? 8.0f : atKill);
        EXPECT_FALSE(handle.IsActive());
        handle.Kill(true);  // a dead handle is harmless
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, KilledWithItsOwner) {
    SceneObject& owner = Make("Owner");
    int updates = 0;
    int completions = 0;
    TweenHandle handle =
        Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).BindTo(owner).OnComplete([&] {
            ++completions;
        });
    RunFor(0.25);
    Component::Destroy(owner);
    // The handle is dead as soon as the owner is destroyed, before another frame runs. Completion
    // is not reported, because the tween was cut off and did not finish.
    EXPECT_FALSE(handle.IsActive());
    const int before = updates;
    RunFor(1.5);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Anim().RunningTweenCount(), 0u);
}

TEST_F(TweenTest, ASceneChangeEndsTweensBoundToNoObject) {
    SceneObject& keeper = Make("Keeper");
    // Marked before the load, so that the object, and with it the tween bound to it, outlives the
    // scene change.
    keeper.MarkPersistent();
    int loose = 0;
    int kept = 0;
    Tweens::Float(0.0f, 1.0f, 5.0f, [&](float) { ++loose; });
    Tweens::Float(0.0f, 1.0f, 5.0f, [&](float) { ++kept; }).BindTo(keeper);
    engine().Scenes().Register("Next", [](Scene&) {});
    engine().Scenes().LoadScene("Next");
    // The counts are read after this frame, by which time the change of scene is through. From
    // there the bound tween updates once in each of five frames and the loose one not at all.
    RunFrames(1);
    const int looseBefore = loose;
    const int keptBefore = kept;
    RunFrames(5);
    EXPECT_EQ(loose, looseBefore);
    EXPECT_EQ(kept, keptBefore + 5);
}

TEST_F(TweenTest, LocalScaleStartsFromTheScaleAtItsStart) {
    SceneObject& button = Make("Button");
    button.SetLocalScale(glm::vec3(2.0f));
    Tweens::LocalScale(button, glm::vec3(1.0f), 0.5f).SetDelay(0.25f);
    button.SetLocalScale(glm::vec3(4.0f));  // changed before the tween starts
    RunFor(0.25 + kFrame);
    // The start scale is read when the delay is over, so the tween sets out from 4 and not from
    // the 2 that was set when it was created.
    EXPECT_NEAR(button.LocalScale().x, 4.0f, 0.2f);
    RunFor(0.5);
    EXPECT_EQ(button.LocalScale(), glm::vec3(1.0f));

    Tweens::LocalScale(button, glm::vec3(3.0f), 1.0f);
    RunFor(0.25);
    Component::Destroy(button);
    RunFor(1.0);  // the tween dies with its object: nothing touches freed memory
    EXPECT_EQ(Anim().RunningTweenCount(), 0u);
}

TEST_F(TweenTest, ColourAndVectorTweensLandOnTheirTargets) {
    glm::vec4 colour(0.0f);
    glm::vec3 vector(0.0f);
    Tweens::Colour({1, 0, 0, 1}, {0, 0, 1, 0.5f}, 0.5f, [&](glm::vec4 c) {
        colour = c;
    }).SetEase(Ease::OutBack);
    Tweens::Vector({0.3f, 0.7f, 0.1f}, {0.1f, 0.2f, -0.45f}, 0.5f, [&](glm::vec3 v) {
        vector = v;
    }).SetEase(Ease::InOutElastic);
    RunFor(0.6);
    EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(vector, glm::vec3(0.1f, 0.2f, -0.45f));  // not merely within rounding
}

// The callback adds a tween while the anim system is in the middle of a step, so the system has to
// cope with its set of tweens growing at that moment.
TEST_F(TweenTest, ACompletionCallbackMayStartTheNextTween) {
    std::vector<float> values;
    Tweens::Float(0.0f, 1.0f, 0.2f, [&](float v) { values.push_back(v); }).OnComplete([&] {
        Tweens::Float(10.0f, 11.0f, 0.2f, [&](float v) { values.push_back(v); });
    });
    RunFor(0.2 + kFrame);
    ASSERT_GE(values.size(), 2u);
    // The chained tween applies its start value in the same frame the first one ends.
    EXPECT_EQ(values[values.size() - 2], 1.0f);
    EXPECT_EQ(values.back(), 10.0f);
    RunFor(0.3);
    EXPECT_EQ(values.back(), 11.0f);
}

// Uses a bare engine without the fixture, so no AnimSystem has been added. The call returns an
// inactive handle, and the chained calls on it must do nothing rather than crash, so callers need
// not test the handle first.
TEST(TweenWithoutSystem, IsRefusedWithALogLine) {
    Engine engine;
    LogCapture log;
    TweenHandle handle = Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(log.Contains("no anim system"));
    handle.SetEase(Ease::Linear).Kill(true);
}

}  // namespace
}  // namespace stuntway
