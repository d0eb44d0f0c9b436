// A second chance in the whole program, headless: the player walks into the first level, holds
// the brake until the countdown runs out, watches the offered video on the advert overlay to
// its end, closes it, and the autopilot drives the level home on the 100 extra seconds.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TestData.h"

#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

class SecondChanceTest : public testing::ProgramFixture {};

// The first level's countdown runs out about 8 s after its countdown's length from the scene's
// arrival (the intro and the start countdown come first); the watch button is pressed within the
// ten seconds of the offer that follows, and the video's close control appears 5 s later.
std::string Script() {
    std::ifstream in(testing::SourceDir() / "data" / "levels" / "present" / "00.json");
    const double countdown = nlohmann::json::parse(in).at("time").get<double>();
    const auto at = [](double seconds) { return std::to_string(seconds); };
    return std::string(R"(at 1 tap Accept
at 0 wait-scene MainMenu
at 0.5 tap Play
at 0 wait-scene ModeSelection
at 0.5 tap Present
at 0 wait-scene LevelSelection
at 0.5 tap Level 1
at 0 wait-scene VehicleSelection
at 0.5 tap New Vehicle OK
at 1 tap Start
at 0 wait-scene Gameplay
at 0.5 press Space
at 4 tap AdCloseButton
)") + "at " + at(countdown + 13.0) + " tap WatchVideo\nat " + at(countdown + 19.0) +
           " tap AdCloseButton\nat " + at(countdown + 19.5) + " release Space\nat " + at(countdown + 95.0) +
           " quit\n";
}

std::size_t Find(const std::string& output, const std::string& text, std::size_t from = 0) {
    return output.find(text, from);
}

TEST_F(SecondChanceTest, AFailedLevelGoesOnAfterTheWatchedVideoAndIsFinished) {
    const auto result = Run({"--headless", "--online", "--autopilot", "--trace", "--seconds", "260",
                             "--script", WriteScript(Script())});
    const std::string& out = result.output;
    EXPECT_EQ(result.exitCode, 0) << out;
    const std::size_t timeOver = Find(out, "event: TimeOverEvent");
    ASSERT_NE(timeOver, std::string::npos) << out;
    const std::size_t opened = Find(out, "HandleRewardBasedVideoOpened event received", timeOver);
    const std::size_t closed = Find(out, "HandleRewardBasedVideoClosed event received", opened);
    const std::size_t complete = Find(out, "event: LevelCompleteEvent", closed);
    EXPECT_NE(opened, std::string::npos) << "the video played on the overlay\n" << out;
    EXPECT_NE(closed, std::string::npos) << out;
    EXPECT_NE(complete, std::string::npos) << "the level was finished after the video\n" << out;
    EXPECT_EQ(Find(out, "event: GameOverEvent"), std::string::npos) << "the level was never given up\n"
                                                                    << out;
    const std::size_t started = Find(out, "event: GameStartEvent");
    EXPECT_EQ(Find(out, "event: GameStartEvent", started + 1), std::string::npos)
        << "the HUD shown again does not replay the start countdown\n"
        << out;
}

}  // namespace
}  // namespace stuntway
