/*
 * Drives the level countdown frame by frame and checks the text it writes, the moment it raises
 * the time-over event, and what makes it stand still. The fixture wires a timer to a text and
 * notes the frame of the event; Start then sets the limit before starting the timer, and each test
 * advances the engine.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

class TimeManagerTest : public testing::EngineFixture {
protected:
    TimeManagerTest() {
        display_ = &Make("Time Display").AddComponent<Text>();
        // A marker the timer would not write, so a test can tell that the display was left alone.
        display_->text = "--";
        timer_ = &Make("Timer").AddComponent<TimeManager>();
        timer_->timeDisplay = display_;
        // Keeps the frame number of the event; -1 means that it has not been raised.
        timeOver_ = GameManager::TimeOverEvent.Subscribe([this] { timeOverFrame_ = Time::Frame(); });
        RunFrames(1);
    }

    void Start(float seconds) {
        timer_->SetMaxTargetTime(seconds);
        timer_->StartTimer();
    }

    Text* display_;
    TimeManager* timer_;
    Subscription timeOver_;
    std::int64_t timeOverFrame_ = -1;
};

TEST_F(TimeManagerTest, NinetySecondsShowOneTwentyNineAfterTheFirstFrameAndZeroAtTheEnd) {
    Start(90.0f);
    RunFrames(1);
    EXPECT_EQ(display_->text, "01:29");
    // 90 s at 60 frames a second is 5400 frames, with 10 to spare.
    ASSERT_TRUE(RunUntil([this] { return timeOverFrame_ >= 0; }, 90 * 60 + 10));
    EXPECT_EQ(display_->text, "00:00");
    EXPECT_EQ(TimeManager::Instance.Get(), timer_);
}

TEST_F(TimeManagerTest, PauseHoldsTheDisplayAndResumeGoesOnFromIt) {
    Start(90.0f);
    RunFor(10.0);
    timer_->PauseTimer();
    RunFrames(1);
    const std::string held = display_->text;
    // A running timer would drop from 01:19 to 00:59 in these 20 s.
    RunFor(20.0);
    EXPECT_EQ(display_->text, held);
    EXPECT_EQ(held, "01:19");
    timer_->ResumeTimer();
    RunFor(1.0);
    EXPECT_EQ(display_->text, "01:18");
}

TEST_F(TimeManagerTest, ACompletedLevelHoldsTheCountdownSoTimeOverNeverFollows) {
    Start(30.0f);
    RunFor(10.0);
    GameManager::LevelCompleteEvent.Raise();
    const std::string shown = display_->text;
    const std::string used = timer_->CalculateRemainingTime();
    // 10 s and 40 s together exceed the 30 s limit, so a countdown still running would have raised
    // the event.
    RunFor(40.0);
    EXPECT_EQ(timeOverFrame_, -1);
    EXPECT_EQ(display_->text, shown);
    EXPECT_EQ(timer_->CalculateRemainingTime(), used) << "the time used stays as it was at the finish";
}

TEST_F(TimeManagerTest, StoppedTimeHoldsTheCountdown) {
    Start(30.0f);
    RunFrames(1);
    Time::SetScale(0.0f);
    const std::string held = display_->text;
    RunFor(5.0);
    EXPECT_EQ(display_->text, held);
    EXPECT_EQ(timeOverFrame_, -1);
}

TEST_F(TimeManagerTest, NoTimeRaisesTimeOverInTheNextFrameWithoutShowingAnything) {
    const std::int64_t started = Time::Frame();
    Start(0.0f);
    // The call itself raises nothing, even with no time to count; the event waits for the next
    // frame.
    EXPECT_EQ(timeOverFrame_, -1);
    RunFrames(1);
    EXPECT_EQ(timeOverFrame_, started + 1);
    EXPECT_EQ(display_->text, "--");
}

TEST_F(TimeManagerTest, TimeUsedCountsUpToTheLatestTick) {
    Start(90.0f);
    RunFor(30.2);
    // Despite the method's name this is the time used: 30.2 s gives 00:30, while the time left
    // would read 00:59.
    EXPECT_EQ(timer_->CalculateRemainingTime(), "00:30");
}

struct FormatCase {
    float seconds;
    const char* shown;
};

TEST(TimeFormatTest, MinutesAndSecondsWithTwoDigits) {
    // Fractions are cut, not rounded (59.7 gives 00:59), negative values show as zero, and minutes
    // run past two digits (6000 s is 100:00).
    const FormatCase cases[] = {{125.4f, "02:05"}, {59.7f, "00:59"}, {0.5f, "00:00"},
                                {60.0f, "01:00"},  {-3.0f, "00:00"}, {6000.0f, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimeManager::FormatTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace stuntway::game
