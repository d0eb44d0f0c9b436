// The editor's controls as a player uses them: the palette puts segments where a track can
// take them, the value buttons step within the file's ranges, and the estimate and countdown
// read the drivers' and the autopilot's runs right.
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "scenes/DriverEstimate.h"
#include "scenes/TrackEditorPanel.h"
#include "scenes/TrackEditorSession.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

class TrackEditorTest : public testing::EngineFixture {
protected:
    TrackEditorTest() {
        session_ = &TrackEditorSession::Of(engine());
        panel_ = &Make("Panel").AddComponent<TrackEditorPanel>();
    }
    std::vector<SegmentKind> Kinds() const {
        std::vector<SegmentKind> kinds;
        for (const SegmentSpec& s : session_->Document().Level().segments) kinds.push_back(s.kind);
        return kinds;
    }
    TrackEditorSession* session_;
    TrackEditorPanel* panel_;
};

TEST_F(TrackEditorTest, ThePaletteAddsAfterTheSelectionNeverPastTheFinishOrIntoARampsGap) {
    using K = SegmentKind;
    ASSERT_EQ(Kinds(), (std::vector<K>{K::Straight, K::Finish}));
    session_->selected = 1;  // the finish: new road goes before it
    panel_->InsertSegment(K::Curve);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Straight, K::Curve, K::Finish}));
    EXPECT_EQ(session_->selected, 1u);
    panel_->InsertSegment(K::Ramp);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Straight, K::Curve, K::Ramp, K::Gap, K::Finish}));
    EXPECT_EQ(session_->selected, 2u);
    panel_->InsertSegment(K::Straight);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Straight, K::Curve, K::Ramp, K::Gap, K::Straight, K::Finish}));
    EXPECT_TRUE(session_->Check().Passes()) << session_->Check().errors.front().Format();
}

TEST_F(TrackEditorTest, ValueButtonsStepOnAGridWithinTheFileRangesAndFlipTheTurn) {
    session_->selected = 0;
    panel_->InsertSegment(SegmentKind::Curve);  // right, 90 degrees, radius 40
    const auto curve = [this] { return session_->Document().Level().segments[1]; };
    panel_->StepValue(0, +1);  // angle
    EXPECT_FLOAT_EQ(curve().angle, 105.0f);
    ASSERT_TRUE(session_->Document().SetNumber(1, "radius", 41.3f));
    panel_->StepValue(1, -1);  // radius: back onto the grid, one step down
    EXPECT_FLOAT_EQ(curve().radius, 35.0f);
    for (int i = 0; i < 100; ++i) panel_->StepValue(1, -1);
    EXPECT_FLOAT_EQ(curve().radius, 6.0f);
    panel_->StepValue(4, +1);  // after angle, radius, bank and rise: the turn
    EXPECT_EQ(curve().turn, -1);
    EXPECT_TRUE(session_->Document().Undo());
    EXPECT_EQ(curve().turn, 1);
}

TEST_F(TrackEditorTest, WithoutADataFolderNothingIsSavedAndThePlayerIsTold) {
    EXPECT_EQ(session_->Tracks(), nullptr);
    EXPECT_FALSE(session_->Save());
    EXPECT_NE(session_->Status().find("Not saved"), std::string::npos);
}

TEST_F(TrackEditorTest, ATrackWithProblemsIsNeitherPublishedNorDriven) {
    session_->selected = 0;
    panel_->InsertSegment(SegmentKind::Gap);  // a gap with no ramp before it
    EXPECT_FALSE(session_->Check().Passes());
    EXPECT_FALSE(session_->Check().MessagesFor(1).empty());
    EXPECT_FALSE(session_->StartRun(EditorRun::Publish, 0, engine()));
    EXPECT_NE(session_->Status().find("Not published"), std::string::npos);
    EXPECT_FALSE(session_->RunUnderway());
}

TEST(TrackEditorCountdown, IsTwiceTheAutopilotsTimeRoundedUpToFiveSeconds) {
    const std::pair<float, float> cases[] = {{20.0f, 40.0f}, {20.1f, 45.0f}, {2.0f, 10.0f}, {400.0f, 600.0f}};
    for (const auto& [autopilot, countdown] : cases) EXPECT_FLOAT_EQ(CountdownFromAutopilot(autopilot), countdown) << autopilot;
}

TEST(DriverEstimate, CountsFinishersAndTakesTheMedianOfTheirTimes) {
    // Driver n finishes in 10 + n seconds, except every third, who runs out of time.
    const auto run = [](const LevelRunOptions& options) {
        LevelRunResult result;
        const auto seed = static_cast<int>(options.driverSeed.value_or(0));
        result.outcome = seed % 3 == 0 ? LevelRunOutcome::TimeOver : LevelRunOutcome::Completed;
        result.seconds = 10.0f + static_cast<float>(seed);
        return result;
    };
    const DriverEstimate five = EstimateWithDrivers(5, run);  // 11, 12, 14, 15 finish
    EXPECT_EQ(five.drivers, 5);
    EXPECT_EQ(five.completed, 4);
    EXPECT_FLOAT_EQ(five.medianSeconds, 13.0f);
    EXPECT_FLOAT_EQ(five.Rate(), 0.8f);
    const DriverEstimate two = EstimateWithDrivers(2, run);  // 11, 12
    EXPECT_FLOAT_EQ(two.medianSeconds, 11.5f);
    const DriverEstimate none = EstimateWithDrivers(0, run);
    EXPECT_EQ(none.Rate(), 0.0f);
    EXPECT_EQ(none.Describe(), "0/0 drivers finish (0%)");
}

}  // namespace
}  // namespace stuntway::game
