#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace stuntway::app {
namespace {

struct LevelCase {
    const char* text;
    bool valid;
    int mode;
    int index;
};

class LevelFlagTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelFlagTest, ParsesModeAndIndex) {
    const auto& c = GetParam();
    auto parsed = ParseLevel(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(parsed->mode, c.mode);
        EXPECT_EQ(parsed->index, c.index);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFlagTest,
                         ::testing::Values(LevelCase{"present:0", true, 0, 0}, LevelCase{"post:4", true, 1, 4},
                                           LevelCase{"future:9", true, 2, 9}, LevelCase{"2:3", true, 2, 3},
                                           LevelCase{"present:10", false}, LevelCase{"retro:1", false},
                                           LevelCase{"present", false}, LevelCase{"3:0", false},
                                           LevelCase{"present:-1", false}, LevelCase{":", false}));

TEST(WindowSizeTest, AcceptsSensibleSizesOnly) {
    EXPECT_EQ(ParseWindowSize("1280x720"), (std::pair{1280, 720}));
    for (const char* bad : {"1280", "x720", "100x100", "1280x", "99999999999x720", "1280x720x3", "-1280x720"}) {
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
    }
}

TEST(ScriptTest, ParsesEveryActionAndSortsByTime) {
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
        "at 4.7 expect-focus Level 1\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 9u);
    EXPECT_EQ(parsed.steps[0].kind, ScriptStep::Kind::Press);
    EXPECT_EQ(parsed.steps[2].argument, "PlayButton");
    EXPECT_FLOAT_EQ(parsed.steps[3].y, 0.25f);
    EXPECT_EQ(parsed.steps[4].argument, "MainMenu");
    EXPECT_EQ(parsed.steps[5].kind, ScriptStep::Kind::Key);
    EXPECT_EQ(parsed.steps[6].kind, ScriptStep::Kind::Pad);
    EXPECT_EQ(parsed.steps[7].argument, "Level 1") << "a focus name may hold spaces";
    EXPECT_EQ(parsed.steps[8].kind, ScriptStep::Kind::Quit);
}

TEST(ScriptTest, AWaitClosesItsSectionAndLaterTimesCountFromIt) {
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
    EXPECT_EQ(parsed.steps[2].section, 1);
    EXPECT_EQ(parsed.steps[3].argument, "Third");
    EXPECT_EQ(parsed.steps[4].argument, "Gameplay");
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
                                           BadScript{"at 1 wait-scene", "wait-scene needs a name"},
                                           BadScript{"at 1 wait-scene Menu within 0", "within T"},
                                           BadScript{"at 1 wait-scene Menu within soon", "within T"}));

}  // namespace
}  // namespace stuntway::app
