// The trace sink: lines in report order, arguments written one way only, nothing built while
// nobody listens.
#include <gtest/gtest.h>

#include "platform/engine/GameTrace.h"

namespace stuntway {
namespace {

// Checks how trace lines are built and handed out. Arguments become text first, an event's text
// joins its name and arguments with spaces, and each live TraceCapture stores the line in the
// order it was reported. A capture listens from its construction to the end of its scope, so where
// it is declared decides what it hears.
TEST(GameTraceTest, ArgumentsAreWrittenTheSameWayWhateverTheirType) {
    struct Case {
        TraceArg arg;
        const char* text;
    };
    // Whole numbers keep their digits, while floating values are rounded to two decimals and
    // padded: 8.926f gives 8.93 and 28.2 gives 28.20.
    const Case cases[] = {
        {TraceArg(0), "0"},           {TraceArg(-250), "-250"},        {TraceArg(2147483647L), "2147483647"},
        {TraceArg(8.926f), "8.93"},   {TraceArg(28.2), "28.20"},       {TraceArg(-0.4), "-0.40"},
        {TraceArg("Glass"), "Glass"}, {TraceArg(std::string("Reset")), "Reset"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.arg.Text(), c.text);
}

TEST(GameTraceTest, EveryListenerHearsEachLineInReportOrder) {
    TraceCapture first;
    TraceScene("Gameplay");
    TraceCapture second;
    TraceEvent("GameStartEvent");
    TraceEvent("RewardPaid", {"LevelReward", 250, 1250});
    TraceEvent("CheckpointSplit", {0, 8.92f, -0.5f});
    const std::vector<std::string> events{"GameStartEvent", "RewardPaid LevelReward 250 1250",
                                          "CheckpointSplit 0 8.92 -0.50"};
    EXPECT_EQ(first.Lines(), (std::vector<std::string>{"scene: Gameplay", "event: GameStartEvent",
                                                       "event: RewardPaid LevelReward 250 1250",
                                                       "event: CheckpointSplit 0 8.92 -0.50"}));
    EXPECT_EQ(first.Events(), events);
    // The scene line came before this capture, and Events() leaves scene lines out, so both lists
    // match.
    EXPECT_EQ(second.Events(), events) << "a listener hears what comes after it subscribes";
    EXPECT_TRUE(first.HasEvent("RewardPaid LevelReward 250 1250"));
    // HasEvent compares the whole text, arguments included; CountOf compares the name alone.
    EXPECT_FALSE(first.HasEvent("RewardPaid"));
    EXPECT_EQ(first.CountOf("RewardPaid"), 1);
    EXPECT_EQ(first.CountOf("Reward"), 0) << "a name counts whole";
}

TEST(GameTraceTest, ACaptureHearsNothingAfterItEnds) {
    TraceCapture outer;
    {
        TraceCapture inner;
        TraceEvent("Pickup");
        EXPECT_EQ(inner.CountOf("Pickup"), 1);
    }
    TraceEvent("Pickup");
    // One from inside the inner scope and one after it: a nested capture takes nothing from the
    // outer one.
    EXPECT_EQ(outer.CountOf("Pickup"), 2);
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

}  // namespace
}  // namespace stuntway
