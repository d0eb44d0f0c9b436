// The whole program, headless, as a player or a tool would start it.
#include <gtest/gtest.h>

#include <fstream>

#include "support/ProgramFixture.h"

namespace stuntway {
namespace {


// Each test starts the program headless through the fixture's Run and judges it only by its exit
// status and its printed output. Actions during a run come from a script file that WriteScript
// makes for --script. Status 0 is expected of a run that ends well, and 2 of a refused flag or a
// script expectation that was not met.
class ProgramTest : public testing::ProgramFixture {};

TEST_F(ProgramTest, RunsSixtyFramesHeadlessAndExitsCleanly) {
    auto result = Run({"--headless", "--frames", "60"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ProgramTest, BadFlagsExitWithStatusTwoAndAMessage) {
    auto result = Run({"--headless", "--level", "moon:1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("--level takes MODE:INDEX"), std::string::npos) << result.output;
}

TEST_F(ProgramTest, AFailedSceneExpectationNamesBothScenesAndExitsTwo) {
    auto result = Run({"--headless", "--script", WriteScript("at 0.5 expect-scene Nowhere\nat 1 quit\n")});
    EXPECT_EQ(result.exitCode, 2);
    // The text stops at "found " because the scene showing at 0.5 s is not part of what is
    // promised here.
    EXPECT_NE(result.output.find("script: expected scene Nowhere at 0.5 s, found "), std::string::npos)
        << result.output;
}

TEST_F(ProgramTest, AWaitForASceneThatNeverComesFailsAtItsLimit) {
    auto result = Run({"--headless", "--script", WriteScript("at 0.5 wait-scene Nowhere within 2\nat 0 quit\n")});
    EXPECT_EQ(result.exitCode, 2);
    // The message repeats both numbers of the step: the wait began at 0.5 s and was allowed 2 s.
    EXPECT_NE(result.output.find("script: waited for scene Nowhere from 0.5 s for 2 s, found SplashScreen"),
              std::string::npos)
        << result.output;
}

TEST_F(ProgramTest, ScriptedQuitEndsTheRunEarly) {
    // The frame count is only a far upper bound, since the quit at 0.25 s comes long before 100000
    // frames have passed.
    auto result = Run({"--headless", "--frames", "100000", "--script", WriteScript("at 0.25 quit\n")});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ProgramTest, ALevelRunEndsWithItsResultLine) {
    auto result = Run({"--headless", "--level", "present:0", "--autopilot"});
    // The line is matched in two pieces, which leaves the measured time and the level's limit free
    // to change with tuning.
    EXPECT_NE(result.output.find("result: completed present:0 in "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(" s (limit "), std::string::npos) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Paused on the way and resumed, the run waits at "Tap to resume" until the autopilot taps it.
TEST_F(ProgramTest, TheAutopilotAnswersTheResumeTapAndFinishes) {
    auto result = Run({"--headless", "--level", "present:0", "--autopilot", "--script",
                       WriteScript("at 16 tap Pause\nat 17 tap Resume\n")});
    EXPECT_NE(result.output.find("result: completed present:0 in "), std::string::npos) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
}  // namespace stuntway
