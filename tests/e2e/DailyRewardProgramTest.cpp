// The daily reward as a player meets it: the first launch's chest, and the cash still there
// after a relaunch.
#include <gtest/gtest.h>

#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

// Each test chains launches over the same stored state, so an early launch that fails stops the
// test with ASSERT; the later ones would be judging a state that was never reached.
class DailyRewardProgramTest : public testing::ProgramFixture {
protected:
    // A plain substring search over the whole output. Searches for a page end in " [" so that they
    // match a node of the dumped tree, where the component list follows the name.
    bool Has(const testing::ProgramResult& result, const std::string& text) {
        return result.output.find(text) != std::string::npos;
    }
};

TEST_F(DailyRewardProgramTest, TheFirstLaunchsChestOpensByTapAndItsCashIsThereAfterARelaunch) {
    // The tap on the chest comes a second after its page is opened, and the quit half a second
    // after that, so the reward text is still on screen when the tree is dumped.
    const auto first = Run({"--headless", "--dump-tree", "--script",
                            WriteScript("at 1 tap Accept\n"
                                        "at 3 tap Daily Reward\n"
                                        "at 4 tap Tap Button\n"
                                        "at 4.5 quit\n")});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Has(first, "Reward Text [RectTransform, Text] \"You have earned 1000 cash\"")) << first.output;
    EXPECT_TRUE(Has(first, "Close [RectTransform, Image, Button, BtnScaleEffect]"));

    // Accept is not tapped this time: the script expects the main menu to be reached without it by
    // second 7.
    const auto second = Run({"--headless", "--dump-tree", "--script",
                             WriteScript("at 7 expect-scene MainMenu\nat 7 tap Daily Reward\nat 8 quit\n", "again.txt")});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Exactly one reward. A second payment on relaunch would show 2000.
    EXPECT_TRUE(Has(second, "Wallet [RectTransform, Text] \"$ 1000\"")) << second.output;
    EXPECT_TRUE(Has(second, "Calendar Page [RectTransform]")) << "nothing to claim again so soon";
    EXPECT_FALSE(Has(second, "Chest Page ["));
    EXPECT_FALSE(Has(second, "Reward Ready ["));
}

// Opening the page must not use up the reward. The first launch quits half a second after opening
// it, without tapping the chest, and the second has to pay the full 1000.
TEST_F(DailyRewardProgramTest, ARunQuitOnTheChestPageFindsTheChestWaitingAtTheNextStart) {
    const auto first = Run({"--headless", "--script",
                            WriteScript("at 1 tap Accept\n"
                                        "at 3 tap Daily Reward\n"
                                        "at 3.5 quit\n")});
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const auto second = Run({"--headless", "--dump-tree", "--script",
                             WriteScript("at 7 expect-scene MainMenu\n"
                                         "at 7 tap Daily Reward\n"
                                         "at 8 tap Tap Button\n"
                                         "at 8.5 quit\n",
                                         "again.txt")});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(Has(second, "Reward Text [RectTransform, Text] \"You have earned 1000 cash\"")) << second.output;

    // A third launch is needed because the second one is where the chest is opened; only a start
    // after that can show a reward being offered or paid twice.
    const auto third = Run({"--headless", "--dump-tree", "--script",
                            WriteScript("at 7 expect-scene MainMenu\nat 7 tap Daily Reward\nat 8 quit\n", "third.txt")});
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_TRUE(Has(third, "Wallet [RectTransform, Text] \"$ 1000\"")) << third.output;
    EXPECT_FALSE(Has(third, "Chest Page [")) << "paid once";
}

}  // namespace
}  // namespace stuntway
