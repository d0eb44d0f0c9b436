// The animator: clip events, tracks, parameters and transitions, play on enable, and the
// start countdown clip.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/CountdownClip.h"
#include "platform/engine/Log.h"

namespace stuntway {
namespace {

// Steps an Animator through frames on the virtual clock and checks which clip events fire, what
// the tracks write and which clip is current. The first fixture puts an animator on one object,
// and its tests add clips, start them by Play, a parameter or enabling, then run frames and read
// counters that the event listeners raise. The second fixture builds a four-step countdown from
// child objects and reads which of them are active. Timing rests on one rule: the first frame
// after a start applies the pose at time 0 and takes no time, so a clip reaches time t one frame
// later than t alone suggests.
class AnimatorTest : public testing::AnimFixture {
protected:
    AnimatorTest() : object_(Make("Animated")), animator_(object_.AddComponent<Animator>()) {}

    // A clip of `length` seconds with one event at `eventTime`, counted in `fired`.
    AnimationClip& AddCountedClip(std::string name, float eventTime, int& fired, bool loop = false) {
        // The clip is 2 s long whatever the event time, so it runs on after the event, and a
        // looping clip comes round every 2 s. The counter is captured by reference and must
        // outlive the frames in which the clip can play. The returned reference is to the clip
        // held by the animator, so a test can add more events to it.
        AnimationClip clip(std::move(name), loop);
        clip.SetLength(2.0f);
        clip.AddEvent(eventTime).AddPersistentListener([&fired] { ++fired; });
        return animator_.AddClip(std::move(clip));
    }

    SceneObject& object_;
    Animator& animator_;
};

// The first frame takes no time, so after 1 + 59 frames the clip stands at 59/60 s and the event
// at 1.0 s is still ahead; the 61st frame reaches it. Three more seconds run past the clip's 2 s
// end, which must neither fire the event again nor leave the animator playing.
TEST_F(AnimatorTest, AnEventFiresOnceAtItsTime) {
    int fired = 0;
    AddCountedClip("Clip", 1.0f, fired);
    animator_.Play("Clip");
    RunFrames(1 + 59);
    EXPECT_EQ(fired, 0);
    RunFrames(1);
    EXPECT_EQ(fired, 1);
    RunFor(3.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(animator_.IsPlaying());
}

TEST_F(AnimatorTest, NothingHappensAtTimeScaleZero) {
    int fired = 0;
    int atStart = 0;
    AddCountedClip("Clip", 0.5f, fired).AddEvent(0.0f).AddListener([&] { ++atStart; });
    Time::SetScale(0.0f);
    animator_.Play("Clip");
    RunFor(5.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(atStart, 0);
    EXPECT_EQ(animator_.ClipTime(), 0.0f);
    Time::SetScale(1.0f);
    RunFor(0.6);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(atStart, 1);
}

TEST_F(AnimatorTest, EventsAtTheStartAndTheEndFire) {
    std::vector<std::string> order;
    AnimationClip clip("Edges");
    // The later event is added first, so the expected order proves that events fire by time and
    // not in the order they were added.
    clip.AddEvent(0.5f).AddListener([&] { order.push_back("end"); });
    clip.AddEvent(0.0f).AddListener([&] { order.push_back("start"); });
    animator_.AddClip(std::move(clip));
    animator_.Play("Edges");
    RunFor(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventOncePerPass) {
    int fired = 0;
    AddCountedClip("Loop", 0.5f, fired, true);
    animator_.Play("Loop");
    // The run lasts 6.1 s over passes of 2 s, so the event falls at 0.5, 2.5 and 4.5 s; the next
    // would come at 6.5 s. That gives three firings and a clip still playing.
    RunFor(2.0 * 3 + 0.1);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(animator_.IsPlaying());
}

TEST_F(AnimatorTest, TracksSetScaleActiveAndAnyValue) {
    SceneObject& child = Make("Child", &object_);
    std::string text;
    AnimationClip clip("Show");
    clip.AddScaleTrack(child, {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(2.0f)}});
    clip.AddActiveTrack(child, {{0.0f, false}, {0.5f, true}});
    clip.AddTrack<std::string>([&](const std::string& s) { text = s; }, {{0.0f, "ready"}, {0.75f, "go"}});
    animator_.AddClip(std::move(clip));
    animator_.Play("Show");
    EXPECT_FALSE(child.ActiveSelf());  // the first pose is applied at once
    EXPECT_EQ(text, "ready");
    // The extra kFrame makes up for the first frame, which takes no time, and brings the clip to
    // 0.5 s. There the active key switches on and the scale is half-way from 0 to 2, hence 1.
    RunFor(0.5 + kFrame);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_NEAR(child.LocalScale().x, 1.0f, 0.02f);
    RunFor(1.0);
    EXPECT_EQ(child.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(text, "go");
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
    int idle = 0;
    int jump = 0;
    AddCountedClip("Idle", 0.0f, idle);
    AddCountedClip("Jump", 0.0f, jump);
    animator_.AddTransition("jumping", "Jump");
    // The last argument is the value the parameter must take, so one bool drives both directions:
    // true goes to Jump, false to Idle.
    animator_.AddTransition("jumping", "Idle", false);
    EXPECT_FALSE(animator_.GetBool("jumping"));
    animator_.SetBool("jumping", true);
    EXPECT_TRUE(animator_.GetBool("jumping"));
    // The transition is taken inside SetBool, with no frame in between.
    EXPECT_EQ(animator_.CurrentClip()->Name(), "Jump");
    RunFrames(3);
    animator_.SetBool("jumping", true);  // no change, no restart
    RunFrames(3);
    // Each clip has its event at time 0, so a restart would show up as a second firing. One firing
    // after two SetBool calls with true means that only a change of value triggers the transition.
    EXPECT_EQ(jump, 1);
    animator_.SetBool("jumping", false);
    EXPECT_EQ(animator_.CurrentClip()->Name(), "Idle");
    RunFrames(3);
    EXPECT_EQ(idle, 1);
}

// The animator is disabled before the clip is added, so only enabling can start it. The second
// enable comes when the clip is about 1 s in: had it resumed from there, the event at 0.5 s would
// lie behind it and the count would stay at 1.
TEST_F(AnimatorTest, EnablingPlaysTheDefaultClipFromItsStart) {
    int fired = 0;
    animator_.SetEnabled(false);
    AddCountedClip("Intro", 0.5f, fired);
    RunFor(1.0);
    EXPECT_FALSE(animator_.IsPlaying());
    animator_.SetEnabled(true);
    RunFor(1.0);
    EXPECT_EQ(fired, 1);
    animator_.SetEnabled(false);
    animator_.SetEnabled(true);
    RunFor(1.0);
    EXPECT_EQ(fired, 2);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
    int fired = 0;
    AddCountedClip("Clip", 0.5f, fired);
    // With playOnEnable left on, enabling would start the clip afresh and 0.3 s would not reach
    // the event. Turned off, the clip goes on from about 0.25 s and passes 0.5 s.
    animator_.playOnEnable = false;
    animator_.Play("Clip");
    RunFor(0.25);
    animator_.SetEnabled(false);
    RunFor(1.0);
    EXPECT_EQ(fired, 0);
    animator_.SetEnabled(true);
    RunFor(0.3);
    EXPECT_EQ(fired, 1);
}

// Both events lie at 0.5 s and would fire in the same step. The first one's listener rewinds the
// clip, so the rest of that step belongs to a pass that is over and the second event must not
// fire. The clip time is then only the few frames since the restart.
TEST_F(AnimatorTest, AListenerThatRestartsTheClipEndsThePass) {
    int second = 0;
    AnimationClip clip("Clip");
    clip.AddEvent(0.5f).AddListener([this] { animator_.Play("Clip"); });
    clip.AddEvent(0.5f).AddListener([&] { ++second; });
    animator_.AddClip(std::move(clip));
    animator_.Play("Clip");
    RunFor(0.55);
    EXPECT_EQ(second, 0);
    EXPECT_LT(animator_.ClipTime(), 0.1f);
}

TEST_F(AnimatorTest, UnknownClipIsLoggedAndIgnored) {
    LogCapture log;
    animator_.Play("Missing");
    EXPECT_FALSE(animator_.IsPlaying());
    EXPECT_TRUE(log.Contains("no clip 'Missing'"));
}

class CountdownTest : public testing::AnimFixture {
protected:
    // The animator is disabled before it gets its clip, so each test picks the moment of the start
    // by enabling it. The listener goes on the clip's last event, which the tests take as the end
    // of the countdown; the index needs a clip with at least one event.
    CountdownTest() : root_(Make("321GOAnimation")) {
        for (const char* name : {"3", "2", "1", "GO"}) steps_.push_back(&Make(name, &root_));
        animator_ = &root_.AddComponent<Animator>();
        animator_->SetEnabled(false);
        AnimationClip& clip = animator_->AddClip(MakeCountdownClip("Countdown", steps_, 1.0f));
        clip.EventAt(clip.EventCount() - 1).AddPersistentListener([this] {
            ++ended_;
            endedAt_ = Time::Now();
        });
    }

    // Returns the names in step order. It reads each object's own active flag, the one the clip's
    // tracks set.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (SceneObject* s : steps_) {
            if (s->ActiveSelf()) shown.push_back(s->Name());
        }
        return shown;
    }

    SceneObject& root_;
    std::vector<SceneObject*> steps_;
    Animator* animator_ = nullptr;
    int ended_ = 0;
    double endedAt_ = 0.0;
};

TEST_F(CountdownTest, ShowsEachStepInTurnAndEndsOnce) {
    animator_->SetEnabled(true);
    // Taken before the first frame, which moves the clock but not the clip. The end is therefore
    // expected at 4.0 s plus one frame, and the half-frame tolerance pins it to that very frame.
    const double start = Time::Now();
    RunFrames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"3"});
    RunFor(0.5);
    EXPECT_EQ(steps_[0]->LocalScale(), glm::vec3(1.0f));
    const std::vector<std::vector<std::string>> expected{{"2"}, {"1"}, {"GO"}};
    for (const auto& step : expected) {
        // The clip is at 0.5 s when the loop begins, so the checks fall at 1.5, 2.5 and 3.5 s, in
        // the middle of each step and away from the switches at whole seconds.
        RunFor(1.0);
        EXPECT_EQ(Shown(), step);
    }
    EXPECT_EQ(ended_, 0);
    RunFor(0.5 + kFrame);
    EXPECT_EQ(ended_, 1);
    EXPECT_NEAR(endedAt_ - start, 4.0 + kFrame, kFrame / 2);
    EXPECT_TRUE(Shown().empty());
    RunFor(3.0);
    EXPECT_EQ(ended_, 1);
}

// Samples the first one-second step at 0, 0.2 and 0.9 s: it starts at nothing, overshoots its full
// size of 1 while growing, and is well below it again shortly before the next step.
TEST_F(CountdownTest, StepsGrowInAndShrinkAway) {
    animator_->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(steps_[0]->LocalScale(), glm::vec3(0.0f));
    RunFor(0.2);
    EXPECT_GT(steps_[0]->LocalScale().x, 1.0f);
    RunFor(0.7);
    EXPECT_LT(steps_[0]->LocalScale().x, 0.6f);
}

TEST_F(CountdownTest, HoldsAtTimeScaleZero) {
    Time::SetScale(0.0f);
    animator_->SetEnabled(true);
    RunFor(10.0);
    EXPECT_EQ(ended_, 0);
    // Enabling applies the pose at time 0 even though no time passes, so "3" shows and the other
    // steps are hidden.
    EXPECT_EQ(Shown(), std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace stuntway
