// A run with nothing wrong says nothing at warning level or above: from the first launch
// through a level and its result, in the default configuration. The only such lines are the
// ones the game writes at error level by design.
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "support/ProgramFixture.h"
#include "support/ScriptedWalks.h"

namespace stuntway {
namespace {

// Written at error level on purpose: the AI car drawn, its paint, and the promotion button
// of a menu shown before any bundle was fetched.
bool WrittenAtErrorByDesign(const std::string& line) {
    static const std::regex kByDesign(R"(\[error\] (\[ai\] AI car [0-9]+|AI color|Beacon Plugin Not Initialized))");
    return std::regex_match(line, kByDesign);
}

std::string LoudLines(const std::string& output) {
    std::string loud;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const bool warns = line.starts_with("[warning]") || line.starts_with("[error]") || line.starts_with("[critical]");
        if (warns && !WrittenAtErrorByDesign(line)) loud += line + "\n";
    }
    return loud;
}

class QuietRunTest : public testing::ProgramFixture {};

TEST_F(QuietRunTest, AWalkFromFirstLaunchThroughALevelLogsNothingAtWarningOrAbove) {
    // Online, so the run does not depend on the machine's network, and with the garage's
    // advert closed as a player would.
    const auto run = Run({"--headless", "--online", "--autopilot", "--script", WriteScript(testing::IntoTheFirstLevelFor(60))});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LoudLines(run.output), "") << run.output;
}

TEST_F(QuietRunTest, ALevelPlayedStraightAwayLogsNothingAtWarningOrAbove) {
    const auto run = Run({"--headless", "--autopilot", "--level", "present:3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LoudLines(run.output), "") << run.output;
}

}  // namespace
}  // namespace stuntway
