// The whole way a player walks, headless, by tapping the named widgets: consent, main menu,
// mode, level, garage, two levels driven by the autopilot and the result screen's way onward;
// then relaunches with the same data folder find the progress, the cash and the control scheme.
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

using testing::RunProgram;

// The level-complete screen's next button leads on to "Gameplay" after the first level (its
// advanced index 1 is odd) and to the garage after the second. Each menu step waits for its
// scene; the taps on Next come after the autopilot's finish of each level. With the network
// on, the garage's start shows the cross-promotion advert, and each level's unwatched
// double-reward offer ends in an interstitial: the player closes each before going on.
constexpr const char* kFirstLaunch = R"(at 1 tap Accept
at 0 wait-scene MainMenu
at 0.5 tap Settings
at 1 tap Joystick
at 1.5 tap Close
at 2 tap Play
at 0 wait-scene ModeSelection
at 0.5 tap Present
at 0 wait-scene LevelSelection
at 0.5 tap Level 1
at 0 wait-scene VehicleSelection
at 0.5 tap New Vehicle OK
at 1 tap Start
at 0 wait-scene Gameplay
at 4 tap AdCloseButton
at 77 tap AdCloseButton
at 77.5 tap Next
at 80 expect-scene Gameplay
at 137 tap AdCloseButton
at 137.5 tap Next
at 0 wait-scene VehicleSelection
at 0.5 quit
)";

// Later launches: consent is stored, so the splash goes on to the main menu by itself.
constexpr const char* kToLevels = R"(at 0 wait-scene MainMenu
at 0.5 tap Play
at 0 wait-scene ModeSelection
at 0.5 tap Present
at 0 wait-scene LevelSelection
at 0.5 quit
)";
constexpr const char* kToGarage = R"(at 0 wait-scene MainMenu
at 0.5 tap Play
at 0 wait-scene ModeSelection
at 0.5 tap Present
at 0 wait-scene LevelSelection
at 0.5 tap Level 3
at 0 wait-scene VehicleSelection
at 0.5 quit
)";
constexpr const char* kToSettings = R"(at 0 wait-scene MainMenu
at 0.5 tap Settings
at 1 quit
)";

class WholeWayTest : public ::testing::Test {
protected:
    testing::ProgramResult Launch(const char* script, std::vector<std::string> extra = {}) {
        const auto path = dataDir.path() / "walk.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args{"--headless", "--data-dir", dataDir.path().string(), "--script",
                                      path.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(STUNTWAY_PROGRAM, args);
    }

    // A line of the tree dump, which ends at its own line break; "(off)" marks a button that
    // cannot be pressed.
    static bool HasLine(const std::string& dump, const std::string& pattern) {
        return std::regex_search(dump, std::regex("(^|\n) *" + pattern + "\n"));
    }

    testing::TempDir dataDir;
};

TEST_F(WholeWayTest, FromConsentIntoTwoLevelsAndBackKeepsEverythingAcrossLaunches) {
    const auto walk = Launch(kFirstLaunch, {"--online", "--autopilot", "--trace", "--seconds", "300"});
    ASSERT_EQ(walk.exitCode, 0) << walk.output;
    const std::string scenes =
        "scene: SplashScreen\nscene: MainMenu\nscene: ModeSelection\nscene: LevelSelection\nscene: "
        "VehicleSelection\n"
        "scene: Gameplay\n";
    std::string order;
    for (std::size_t at = 0; (at = walk.output.find("scene: ", at)) != std::string::npos; ++at) {
        order += walk.output.substr(at, walk.output.find('\n', at) - at + 1);
    }
    EXPECT_EQ(order, scenes + "scene: Gameplay\nscene: VehicleSelection\n") << walk.output;
    std::size_t completions = 0;
    for (std::size_t at = 0; (at = walk.output.find("event: LevelCompleteEvent", at)) != std::string::npos;
         ++at) {
        ++completions;
    }
    EXPECT_EQ(completions, 2u) << walk.output;

    const auto levels = Launch(kToLevels, {"--dump-tree"});
    ASSERT_EQ(levels.exitCode, 0) << levels.output;
    EXPECT_TRUE(HasLine(levels.output, R"(Level 2 \[RectTransform, Image, Button, LevelSlotTemplate, BtnScaleEffect\])"))
        << levels.output;
    EXPECT_TRUE(HasLine(levels.output, R"(Highlight 3 \[RectTransform, Image\])")) << "the newest open level";
    EXPECT_TRUE(
        HasLine(levels.output, R"(Level 4 \[RectTransform, Image, Button, LevelSlotTemplate, BtnScaleEffect\] \(off\))"));

    const auto garage = Launch(kToGarage, {"--dump-tree"});
    ASSERT_EQ(garage.exitCode, 0) << garage.output;
    EXPECT_TRUE(HasLine(garage.output, R"(Cash \[RectTransform, Text\] "\$ [1-9][0-9]*")")) << garage.output;
    EXPECT_TRUE(HasLine(garage.output, R"(Garage Car 3 \[GarageVehicleTemplate, VehicleSelectionStageCar\])"))
        << "the present mode's starter car, owned and chosen";

    const auto settings = Launch(kToSettings, {"--dump-tree"});
    ASSERT_EQ(settings.exitCode, 0) << settings.output;
    const std::string& dump = settings.output;
    const std::size_t marker = dump.find("Selected [");
    ASSERT_NE(marker, std::string::npos) << dump;
    EXPECT_EQ(dump.find("Selected [", marker + 1), std::string::npos) << "one marker shows";
    EXPECT_LT(dump.find("Joystick ["), marker) << dump;
    EXPECT_LT(marker, dump.find("Close [")) << "the joystick's marker shows";
}

}  // namespace
}  // namespace stuntway
