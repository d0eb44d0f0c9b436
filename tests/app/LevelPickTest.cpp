// The level choice of stuntway-levels and stuntway-bench: --mode and --level values against the
// shipped levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelPick.h"

namespace stuntway::app {
namespace {

using game::GameSetting;
using game::LevelId;

// The catalogue order that results must follow. It has a gap on purpose for the tests below:
// future has levels 0 and 2 but no 1, so a well-formed value can still name a level that is not
// there.
const std::vector<LevelId> kShipped{{GameSetting::present, 0}, {GameSetting::present, 1},
                                    {GameSetting::PostApocalyptic, 0}, {GameSetting::future, 0},
                                    {GameSetting::future, 2}};

struct PickCase {
    const char* name;
    std::vector<std::string> modes;
    std::vector<std::string> levels;
    std::vector<LevelId> expected;
    const char* error;  // part of the error line; empty for a good pick
};

class LevelPickTest : public ::testing::TestWithParam<PickCase> {};

// A bad value must empty the whole pick, so a caller never gets part of a list along with an
// error.
TEST_P(LevelPickTest, PicksInCatalogueOrderOrNamesTheBadValue) {
    const PickCase& c = GetParam();
    const LevelPick pick = PickLevels(c.modes, c.levels, kShipped);
    if (*c.error) {
        EXPECT_NE(pick.error.find(c.error), std::string::npos) << pick.error;
        EXPECT_TRUE(pick.levels.empty());
    } else {
        EXPECT_EQ(pick.error, "");
        EXPECT_EQ(pick.levels, c.expected);
    }
}

// In the combined row, post:0 is chosen by the mode and again by its own value but appears once,
// and present:1 comes first although it was named after future:2. The last argument turns each
// row's name into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPickTest,
    ::testing::Values(
        PickCase{"NothingNamedMeansAll", {}, {}, kShipped, ""},
        PickCase{"AModeByItsTitle", {"Futuristic"}, {}, {{GameSetting::future, 0}, {GameSetting::future, 2}}, ""},
        PickCase{"ModesAndLevelsTogetherOnceEach",
                 {"retro"},
                 {"future:2", "present:1", "post:0"},
                 {{GameSetting::present, 1}, {GameSetting::PostApocalyptic, 0}, {GameSetting::future, 2}},
                 ""},
        PickCase{"AnUnknownMode", {"moon"}, {}, {}, "--mode takes present, post or future"},
        PickCase{"ABadLevel", {}, {"present:x"}, {}, "--level takes MODE:INDEX"},
        PickCase{"ALevelNotShipped", {}, {"future:1"}, {}, "no such level is shipped (levels/future/01.json)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway::app
