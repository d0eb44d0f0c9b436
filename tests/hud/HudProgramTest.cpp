// The HUD in the whole program: a level run headless from the start button to the
// level-complete panel, and screenshots of the running HUD in each mode's skin.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "core/ContentFolder.h"
#include "platform/render/ColorTheme.h"
#include "platform/system/ImageDecoder.h"
#include "support/ProgramFixture.h"

namespace stuntway {
namespace {


class HudProgramTest : public testing::ProgramFixture {};

// A plain substring search. Spaces at the front of the text ask for at least that much indentation
// in the tree dump, and a name followed by " [" is matched as an object's line.
bool Has(const testing::ProgramResult& result, const std::string& text) {
    return result.output.find(text) != std::string::npos;
}

// Takes the expected reward from the level's own file, so the test follows changes in the content.
// A missing file or member makes the JSON library throw, which fails the test.
int LevelReward(const char* mode, const char* file) {
    std::ifstream in(game::ContentFolder() / "levels" / mode / file);
    return nlohmann::json::parse(in).at("reward").get<int>();
}

TEST_F(HudProgramTest, AScriptedTapOnStartPlaysTheCountdownAndHandsTheCarToThePlayer) {
    // The tap comes at 7.2 seconds, when the intro is over, and the run stops at 12, which leaves
    // time for the countdown but not for the finish.
    const auto result = Run({"--headless", "--level", "present:0", "--seconds", "12", "--dump-tree",
                             "--script", WriteScript("at 7.2 tap StartButton\n")});
    // A run stopped before the finish counts as failed (exit 1); a failed script step exits 2.
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_TRUE(Has(result, "    PlayerControlls [RectTransform, ControlSchemeView]")) << result.output;
    // Two spaces deeper than PlayerControlls, as an object below it in the tree.
    EXPECT_TRUE(Has(result, "      Gas [RectTransform, Image, Button, OnScreenButton, BtnScaleEffect]"));
    EXPECT_FALSE(Has(result, "StartButton [")) << "the start button hides once pressed";
}

TEST_F(HudProgramTest, TheStartButtonComesUnderTheLevelsNumberAndName) {
    std::ifstream in(game::ContentFolder() / "levels" / "present" / "02.json");
    std::string name = nlohmann::json::parse(in).at("name").get<std::string>();
    // The title shows the name in capitals. The cast to unsigned char is needed because toupper is
    // undefined for negative values, which a plain char may hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Stopped at 7.5 seconds with nothing pressing start, so the button and title are still up.
    // Level indices count from zero and titles from one: present:2 reads file 02.json and shows
    // LEVEL 3.
    const auto result = Run({"--headless", "--level", "present:2", "--seconds", "7.5", "--dump-tree"});
    EXPECT_TRUE(Has(result, "StartButton [")) << result.output;
    EXPECT_TRUE(Has(result, "LevelTitle [RectTransform, Text] \"LEVEL 3  " + name + "\"")) << result.output;
}

TEST_F(HudProgramTest, TheAutopilotPressesStartAndTheRunEndsOnTheLevelCompletePanelWithItsFigures) {
    const auto result =
        Run({"--headless", "--level", "present:0", "--autopilot", "--seconds", "150", "--dump-tree"});
    // Zero here, unlike the runs that are stopped early, because the autopilot reaches the finish
    // within the 150 seconds.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Has(result, "result: completed present:0 in ")) << result.output;
    EXPECT_TRUE(Has(result, "LevelCompletePanel [RectTransform, Image, LevelComplete, ResultCelebration]"));
    EXPECT_TRUE(Has(result, "Level Value [RectTransform, Text] \"1\""))
        << "the completed level, not the next";
    EXPECT_TRUE(Has(
        result, fmt::format("Reward Value [RectTransform, Text] \"{}\"", LevelReward("present", "00.json"))));
}

// Pairs a mode, as written on the command line, with the theme whose colours its HUD must show.
struct Skin {
    const char* mode;
    ThemeId theme;
};

class HudScreenshot : public HudProgramTest, public ::testing::WithParamInterface<Skin> {
protected:
    static void SetUpTestSuite() {
        // The program wants a display before it opens a window; SDL's offscreen driver needs none.
        setenv("DISPLAY", "offscreen", 1);
        // Set once for the suite in the test's own environment, which the started program
        // inherits.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    static void TearDownTestSuite() {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
};

// Four bytes a pixel, row after row, with alpha left out. In an image 1280 wide, (880, 590) is
// pixel 590 * 1280 + 880 = 756080, at byte 3024320. Nothing checks the range, so the caller first
// makes sure of the image and its size.
glm::vec3 PixelAt(const DecodedImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4;
    return glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) / 255.0f;
}

// Each channel may differ by less than 0.12, about 30 steps of 255, so one wrong channel is enough
// to fail.
bool Near(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.r < 0.12f && d.g < 0.12f && d.b < 0.12f;
}

TEST_P(HudScreenshot, TheRunningHudShowsTheDrivingControlsInTheModesColours) {
    const auto shot = dataDir.path() / "hud.png";
    const auto result =
        Run({"--level", std::string(GetParam().mode) + ":0", "--window", "1280x720", "--seconds", "13",
             "--screenshot", shot.string(), "--script", WriteScript("at 7.2 tap StartButton\n")});
    // Comes before the exit code is checked, so a machine that cannot open the window skips the
    // test instead of failing it.
    if (result.output.find("the window did not open") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context for the program's window; render tests need Mesa or a GPU";
    }
    // Exit code 1 is the expected one: the run is stopped at 13 seconds, before the finish.
    ASSERT_EQ(result.exitCode, 1) << result.output;
    std::ifstream in(shot, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const DecodedImage image = ImageDecoder().Decode(bytes);
    ASSERT_TRUE(image.IsValid());
    // The sample points below are fixed pixels for this window size, so another width must end the
    // test here.
    ASSERT_EQ(image.width, 1280u);
    const ColorTheme& theme = ColorTheme::Get(GetParam().theme);
    // At 1280x720 a canvas unit is two thirds of a pixel: the brake disc's upper half and the
    // body of the steer-right arrow.
    const glm::vec3 brake = PixelAt(image, 880, 590);
    EXPECT_TRUE(Near(brake, glm::vec3(theme.negative))) << brake.r << " " << brake.g << " " << brake.b;
    const glm::vec3 arrow = PixelAt(image, 318, 607);
    EXPECT_TRUE(Near(arrow, glm::vec3(theme.primary))) << arrow.r << " " << arrow.g << " " << arrow.b;
}

// The mode serves twice, in the level argument, as "post:0", and as the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Skins, HudScreenshot,
                         ::testing::Values(Skin{"present", ThemeId::Present},
                                           Skin{"post", ThemeId::PostApocalyptic},
                                           Skin{"future", ThemeId::Future}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace stuntway
