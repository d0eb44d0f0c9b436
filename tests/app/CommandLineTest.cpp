/*
 * Pins down which command lines and input scripts are accepted, and what text a refused one
 * produces. Command-line cases go through Parse, which adds the program name, and then look at the
 * options, the exit code and the message: a usable line carries options, while help and mistakes
 * carry none and differ in their exit code. Script cases hand their text straight to ParseScript
 * and check its error, or the order and content of the steps. Tables feed the parameterised
 * suites, so one more accepted or refused value is one more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace stuntway::app {
namespace {

// The program name goes in before the pointers are taken: an insertion after the loop could move
// the strings and leave argv dangling. The array has no closing null pointer as main's has, so the
// parser must stop at argc. args dies on return, so whatever the result keeps has to be its own
// copy.
ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "stuntway");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

struct LevelCase {
    const char* text;
    game::LevelId expected;
};

class LevelFlagTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelFlagTest, TakesEveryNameTheMenusShowInAnyCase) {
    const auto parsed = Parse({"--level", GetParam().text});
    // An ASSERT, because the next line dereferences options; on failure the parser's own message
    // says why.
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->level, GetParam().expected);
}

// The mode may be a word in any case or a number, and several words can mean one mode: post and
// Retro both give PostApocalyptic. In 2:3 the first number picks the mode (future) and the second
// the index 3. Index 9 is the highest accepted; present:10 is among the refused values below.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFlagTest,
    ::testing::Values(LevelCase{"present:0", {game::GameSetting::present, 0}},
                      LevelCase{"post:4", {game::GameSetting::PostApocalyptic, 4}},
                      LevelCase{"Retro:4", {game::GameSetting::PostApocalyptic, 4}},
                      LevelCase{"retro:9", {game::GameSetting::PostApocalyptic, 9}},
                      LevelCase{"Futuristic:2", {game::GameSetting::future, 2}},
                      LevelCase{"PRESENT:1", {game::GameSetting::present, 1}},
                      LevelCase{"2:3", {game::GameSetting::future, 3}}));

struct BadFlags {
    std::vector<std::string> args;
    const char* fragment;  // part of the one line the program prints
};

class BadFlagTest : public ::testing::TestWithParam<BadFlags> {};

// Missing options alone don't mark a mistake, since --help leaves them empty too; the exit code 2
// tells the two apart.
TEST_P(BadFlagTest, ExitsTwoWithOneReadableLine) {
    const auto parsed = Parse(GetParam().args);
    ASSERT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    // An empty message fails here as well, because no fragment can be found in it.
    EXPECT_NE(parsed.message.find(GetParam().fragment), std::string::npos) << parsed.message;
    EXPECT_TRUE(parsed.message.starts_with("stuntway: ")) << parsed.message;
    // This also rules out a newline at the end, so the caller has to add its own when printing.
    EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << "one line: " << parsed.message;
    // Bounds read as numbers a person writes, not the largest double in full.
    EXPECT_LT(parsed.message.size(), 240u) << parsed.message;
}

// Several rows guard number parsing: twenty nines exceed 64 bits and 1e400 exceeds a double, so
// both must be refused, not wrapped or clamped. nan compares false with everything, so a plain
// below-or-above range check would let it through. Quality names, unlike level modes, are
// case-sensitive: High fails. Most headless rows add --frames 5 to give the run an end, so that
// the clash under test is the one reported. --max-fps 0 still clashes with --headless: giving the
// flag counts, whatever its value.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadFlagTest,
    ::testing::Values(
        BadFlags{{"--level", "moon:1"}, "--level takes MODE:INDEX with MODE present, post or future (also Present, Retro, Futuristic"},
        BadFlags{{"--level", "present:10"}, "INDEX 0 to 9 (got 'present:10')"},
        BadFlags{{"--level", "track:../up"}, "--level track:NAME takes NAME of 1 to 40 letters, digits, '_' or '-' (got 'track:../up')"},
        BadFlags{{"--export-track", "only-a-name"}, "--export-track"},
        BadFlags{{"--level", "Retro"}, "(got 'Retro')"},
        BadFlags{{"--window", "100x100"}, "--window takes WIDTHxHEIGHT from 320x240 to 16384x16384 (got '100x100')"},
        BadFlags{{"--window", "big"}, "--window takes WIDTHxHEIGHT"},
        BadFlags{{"--frames", "99999999999999999999"}, "--frames takes a whole number from 1 to 1000000000"},
        BadFlags{{"--frames", "0"}, "--frames takes a whole number"},
        BadFlags{{"--frames", "1.5"}, "--frames takes a whole number"},
        BadFlags{{"--frames", "-3"}, "--frames takes a whole number"},
        BadFlags{{"--seconds", "0"}, "--seconds takes a number of seconds above 0 and at most 10000000"},
        BadFlags{{"--seconds", "nan"}, "--seconds takes"},
        BadFlags{{"--seconds", "1e400"}, "--seconds takes"},
        BadFlags{{"--seconds", "-1"}, "--seconds takes"},
        BadFlags{{"--max-fps", "nan"}, "--max-fps takes a number of frames a second from 0 (no cap) to 1000"},
        BadFlags{{"--max-fps", "5000"}, "--max-fps takes"},
        BadFlags{{"--quality", "ultra"}, "--quality takes auto, low, medium or high (got 'ultra')"},
        BadFlags{{"--quality", "High"}, "--quality takes"},
        BadFlags{{"--data-dir", ""}, "--data-dir takes a folder"},
        BadFlags{{"--script", "/no/such/script.txt"}, "--script"},
        BadFlags{{"--headless", "--frames", "5", "--screenshot", "shot.png"}, "--screenshot needs a window"},
        BadFlags{{"--headless", "--autopilot"}, "--autopilot drives in a level: add --level"},
        BadFlags{{"--headless"}, "a headless run never ends by itself"},
        BadFlags{{"--quiet", "--verbose"}, "--quiet"},
        BadFlags{{"--headless", "--frames", "5", "--window", "800x600"}, "--headless excludes --window"},
        BadFlags{{"--headless", "--frames", "5", "--fullscreen"}, "--headless excludes --fullscreen"},
        BadFlags{{"--headless", "--frames", "5", "--max-fps", "0"}, "--headless excludes --max-fps"},
        BadFlags{{"--fullscreen", "--window", "800x600"}, "--window excludes --fullscreen"},
        BadFlags{{"--fullscreen", "--windowed"}, "--fullscreen excludes --windowed"},
        BadFlags{{"--frobnicate"}, "--frobnicate"}));

TEST(CommandLineTest, HelpAndVersionExitZeroWithTheirText) {
    const auto help = Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"Examples:", "--headless --level present:0 --autopilot", "STUNTWAY_CONTENT_DIR",
                             "XDG_DATA_HOME", "Exit status:", "docs/script.md", "--verbose"}) {
        EXPECT_NE(help.message.find(part), std::string::npos) << part;
    }
    const auto version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The two literals join at compile time, so STUNTWAY_VERSION must be a string literal. Help is
    // checked by fragments, but this text must match exactly.
    EXPECT_EQ(version.message, "stuntway " STUNTWAY_VERSION);
}

TEST(CommandLineTest, GoodValuesArriveAsNumbers) {
    const auto parsed =
        Parse({"--frames", "1000000000", "--seconds", "2.5", "--window", "1280x720", "-q", "--max-fps", "0"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    // The top of the accepted range, so the upper bound is inclusive.
    EXPECT_EQ(parsed.options->frames, 1000000000L);
    EXPECT_EQ(parsed.options->seconds, 2.5);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(parsed.options->windowSize, (std::pair{1280, 720}));
    EXPECT_EQ(parsed.options->verbosity, Verbosity::Quiet);
    EXPECT_EQ(parsed.options->maxFps, 0.0) << "0 lifts the cap";
    EXPECT_EQ(Parse({"--verbose"}).options->verbosity, Verbosity::Verbose);
    EXPECT_EQ(Parse({}).options->verbosity, Verbosity::Normal);
    // Accepted without --frames or --seconds, although a bare --headless is refused for having no
    // end.
    EXPECT_TRUE(Parse({"--headless", "--autopilot", "--level", "Retro:0"}).options);
    EXPECT_TRUE(Parse({"--headless", "--export-save", "save.json"}).options) << "an export runs no game to end";
    using Flag = std::optional<game::QualityChoice>;
    // The outer optional tells whether --quality was given, the QualityChoice inside it what was
    // chosen. Automatic is therefore a filled Flag holding a default choice, and must not compare
    // equal to nullopt.
    EXPECT_EQ(Parse({"--quality", "low"}).options->quality, Flag{QualityLevel::Low});
    EXPECT_EQ(Parse({"--quality", "auto"}).options->quality, Flag{game::QualityChoice{}}) << "automatic, over a stored level";
    EXPECT_EQ(Parse({}).options->quality, std::nullopt) << "no flag: the stored choice";
    EXPECT_TRUE(Parse({"--gles"}).options->gles);
    EXPECT_FALSE(Parse({}).options->gles);
}

TEST(WindowSizeTest, AcceptsSensibleSizesOnly) {
    EXPECT_EQ(ParseWindowSize("1280x720"), (std::pair{1280, 720}));
    // Covers missing parts, trailing text, a sign and a width too large for an int; 100x100 is
    // well formed but below the 320x240 minimum.
    for (const char* bad : {"1280", "x720", "100x100", "1280x", "99999999999x720", "1280x720x3", "-1280x720"}) {
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
    }
}

TEST(ScriptTest, ParsesEveryActionAndSortsByTime) {
    // The lines are out of order on purpose: the tap at 2.5 comes before the press at 1, and quit
    // at 5 before the key at 4.5. The comment and the blank line yield no step, so twelve lines
    // give ten steps.
    auto parsed = ParseScript(
        "# a comment\n"
        "at 2.5 tap PlayButton\n"
        "at 1 press Space\n"
        "\n"
        "at 1.5 release space\n"
        "at 3 touch 0.5 0.25\n"
        "at 4 expect-scene MainMenu\n"
        "at 5 quit\n"
        "at 4.5 key Return\n"
        "at 4.6 pad b\n"
        "at 4.7 expect-focus Level 1\n"
        "at 4.8 screenshot shots/main menu.png\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(parsed.steps.size(), 10u);
    EXPECT_EQ(parsed.steps[0].kind, ScriptStep::Kind::Press);
    // The tap stands first in the text but third by time, after 1 and 1.5.
    EXPECT_EQ(parsed.steps[2].argument, "PlayButton");
    EXPECT_FLOAT_EQ(parsed.steps[3].y, 0.25f);
    EXPECT_EQ(parsed.steps[4].argument, "MainMenu");
    EXPECT_EQ(parsed.steps[5].kind, ScriptStep::Kind::Key);
    EXPECT_EQ(parsed.steps[6].kind, ScriptStep::Kind::Pad);
    EXPECT_EQ(parsed.steps[7].argument, "Level 1") << "a focus name may hold spaces";
    EXPECT_EQ(parsed.steps[8].kind, ScriptStep::Kind::Screenshot);
    EXPECT_EQ(parsed.steps[8].argument, "shots/main menu.png") << "a path may hold spaces";
    EXPECT_EQ(parsed.steps[9].kind, ScriptStep::Kind::Quit);
}

TEST(ScriptTest, AWaitClosesItsSectionAndLaterTimesCountFromIt) {
    // Sorting stays within a section. The first wait is at 0 yet follows First at 2, because it
    // closes that section. After it Second at 0.5 moves ahead of Third at 1, and the last wait,
    // again at 0, still comes after both.
    auto parsed = ParseScript(
        "at 2 tap First\n"
        "at 0 wait-scene Main Menu within 5\n"
        "at 1 tap Third\n"
        "at 0.5 tap Second\n"
        "at 0 wait-scene Gameplay\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 5u);
    EXPECT_EQ(parsed.steps[0].argument, "First");
    EXPECT_EQ(parsed.steps[1].kind, ScriptStep::Kind::WaitScene);
    EXPECT_EQ(parsed.steps[1].argument, "Main Menu");
    EXPECT_DOUBLE_EQ(parsed.steps[1].within, 5.0);
    EXPECT_EQ(parsed.steps[2].argument, "Second");
    // Sections count from 0, and one wait lies before this step.
    EXPECT_EQ(parsed.steps[2].section, 1);
    EXPECT_EQ(parsed.steps[3].argument, "Third");
    EXPECT_EQ(parsed.steps[4].argument, "Gameplay");
    // Without a "within" part the wait takes the default limit.
    EXPECT_DOUBLE_EQ(parsed.steps[4].within, ScriptStep::kDefaultWaitSeconds);
}

struct BadScript {
    const char* text;
    const char* fragment;
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, NamesTheLineAndTheFault) {
    auto parsed = ParseScript(GetParam().text);
    EXPECT_NE(parsed.error.find(GetParam().fragment), std::string::npos) << parsed.error;
}

// Lines count from 1, and the two-line rows open with a valid line to show that the count
// advances. nan and inf are spellings that standard number parsers accept, so times and touch
// positions need their own check for them. A wait limit of 0 is refused just like a word, and a
// screenshot followed only by a space has no path.
INSTANTIATE_TEST_SUITE_P(Errors, BadScriptTest,
                         ::testing::Values(BadScript{"at x quit", "line 1: 'x' is not a time"},
                                           BadScript{"at 1 quit\nat 2 jump", "line 2: unknown action 'jump'"},
                                           BadScript{"at 1 press Hyper", "unknown key 'Hyper'"},
                                           BadScript{"at 1 touch 2 0", "between 0 and 1"},
                                           BadScript{"at 1 tap", "tap needs a name"},
                                           BadScript{"quit at 1", "expected 'at S ACTION"},
                                           BadScript{"at -1 quit", "is not a time"},
                                           BadScript{"at nan quit", "line 1: 'nan' is not a time"},
                                           BadScript{"at 1 quit\nat inf quit", "line 2: 'inf' is not a time"},
                                           BadScript{"at 1 touch nan 0.5", "between 0 and 1"},
                                           BadScript{"at 1 key Hyper", "unknown key 'Hyper'"},
                                           BadScript{"at 1 pad Z", "unknown gamepad button 'Z'"},
                                           BadScript{"at 1 expect-focus", "expect-focus needs a name"},
                                           BadScript{"at 1 screenshot ", "screenshot needs a file path"},
                                           BadScript{"at 1 wait-scene", "wait-scene needs a name"},
                                           BadScript{"at 1 wait-scene Menu within 0", "within T"},
                                           BadScript{"at 1 wait-scene Menu within soon", "within T"}));

}  // namespace
}  // namespace stuntway::app
