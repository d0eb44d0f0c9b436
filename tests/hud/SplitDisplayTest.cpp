// The split shown at a checkpoint: its text, its colour and how long it stays.
#include <gtest/gtest.h>

#include "hud/SplitDisplay.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "track/RaceRecorder.h"

namespace stuntway::game {
namespace {

TEST(SplitDisplayTest, SplitsShowTheSignAndHundredths) {
    // The sign follows the input and not the rounded figure, so -0.004 keeps its minus while zero
    // gets a plus. Rounding comes before the split into minutes: -59.996 becomes 60.00 and carries
    // over to 1:00.00.
    const std::pair<float, const char*> cases[] = {
        {-0.854f, "-0.85"}, {1.2f, "+1.20"}, {0.0f, "+0.00"}, {-0.004f, "-0.00"}, {62.3f, "+1:02.30"}, {-59.996f, "-1:00.00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatSplit(seconds), text) << seconds;
}

class SplitDisplayShown : public testing::EngineFixture {
protected:
    SplitDisplayShown() {
        SceneObject& timer = Make("Timer");
        // The text sits on a child object, so hiding it leaves the object that carries the display
        // active.
        text = &Make("Split", &timer).AddComponent<Text>();
        text->Object().SetActive(false);
        display = &timer.AddComponent<SplitDisplay>();
        display->splitText = text;
        RunFrames(1);
    }
    bool Shown() const { return text->Object().ActiveSelf(); }
    Text* text = nullptr;
    SplitDisplay* display = nullptr;
};

TEST_F(SplitDisplayShown, AheadIsGreenBehindIsRedAndEachShowsForItsTime) {
    EXPECT_FALSE(Shown());
    RaceRecorder::SplitPassed.Raise(0, -0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->text, "-0.50");
    EXPECT_EQ(text->color, display->aheadColour);
    // The second split arrives one second before the first runs out. The 1.5 s that follow end
    // half a second past the first one's time, so a text still shown proves that the time was
    // restarted.
    RunFor(SplitDisplay::kShownSeconds - 1.0);
    RaceRecorder::SplitPassed.Raise(1, 0.25f);
    EXPECT_EQ(text->text, "+0.25");
    EXPECT_EQ(text->color, display->behindColour);
    RunFor(1.5);
    EXPECT_TRUE(Shown()) << "the second split has its own time";
    RunFor(SplitDisplay::kShownSeconds);
    EXPECT_FALSE(Shown());
    display->Object().SetActive(false);
    RaceRecorder::SplitPassed.Raise(2, 1.0f);
    EXPECT_EQ(text->text, "+0.25") << "a hidden HUD does not listen";
}

}  // namespace
}  // namespace stuntway::game
