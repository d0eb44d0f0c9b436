// Every shipped level, driven by the autopilot in the whole game headless, is completed within
// its countdown without losing a life: the acceptance test of level content.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "scenes/GameplayLevelRun.h"
#include "track/CarCatalog.h"

namespace stuntway::game {
namespace {

TEST(ShippedLevelsE2e, TheSameRunTwiceEndsTheSame) {
    const LevelId id{GameSetting::PostApocalyptic, 0};
    const LevelRunResult first = RunLevelHeadless(id);
    const LevelRunResult second = RunLevelHeadless(id);
    EXPECT_EQ(first.Line(), second.Line());
    EXPECT_EQ(first.seconds, second.seconds);
    EXPECT_EQ(first.healthLost, second.healthLost);
}

// One case per mode, so CTest plays the modes side by side (see this folder's CMakeLists.txt).
class ShippedLevelsOfMode : public ::testing::TestWithParam<GameSetting> {};

TEST_P(ShippedLevelsOfMode, TheAutopilotCompletesEveryLevelInTime) {
    std::vector<LevelId> levels;
    for (LevelId id : ShippedLevels(ContentFolder())) {
        if (id.mode == GetParam()) levels.push_back(id);
    }
    ASSERT_FALSE(levels.empty());
    for (LevelId id : levels) {
        const LevelRunResult result = RunLevelHeadless(id);
        std::printf("%s (lives lost %d, health lost %.0f)\n", result.Line().c_str(), result.livesLost,
                    result.healthLost);
        EXPECT_TRUE(result.Clean()) << result.Line() << ", lives lost " << result.livesLost;
        EXPECT_LE(result.seconds, result.limit) << result.Line();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ShippedLevelsOfMode,
                         ::testing::Values(GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future),
                         [](const auto& mode) { return std::string(ModeKey(mode.param)); });

}  // namespace
}  // namespace stuntway::game
