/*
 * Checks that progress asset text is read as a whole or not at all, and that fields the text does
 * not name, or a file that is absent, leave a newly made asset's values in place.
 */
#include <gtest/gtest.h>

#include "core/ProgressAssetFile.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

TEST(ProgressAssetFileTest, ReadsTheNamedFieldsAndKeepsTheOthers) {
    DataManager d;
    ASSERT_TRUE(ReadProgressAsset(R"({"maxLevelCount":9,"currentGameMode":2,"unLockedVehicles":[3,0]})", d));
    EXPECT_EQ(d.maxLevelCount, 9);
    EXPECT_EQ(d.currentGameMode, GameSetting::future);
    EXPECT_EQ(d.unLockedVehicles, (std::vector<int>{3, 0}));
    EXPECT_EQ(d.currentLevel, 10) << "a newly made asset's value";
    EXPECT_EQ(d.thirdModeInitVehicle, 7);
}

TEST(ProgressAssetFileTest, AWrongTypeAnywhereChangesNothing) {
    // Both texts put a good member before the bad one. If members were applied as they were read,
    // maxLevelCount would end as 9 or the mode as 1, so the checks below need the asset untouched
    // until the whole text has passed.
    for (const char* text : {R"({"maxLevelCount":9,"currentGameMode":"future"})",
                             R"({"currentGameMode":1,"newModeUnlocked":1})"}) {
        DataManager d;
        LogCapture log;
        EXPECT_FALSE(ReadProgressAsset(text, d)) << text;
        EXPECT_EQ(d.maxLevelCount, 0) << text;
        EXPECT_EQ(d.currentGameMode, GameSetting::present) << text;
        EXPECT_TRUE(log.Contains("progress asset", spdlog::level::err)) << text;
    }
}

TEST(ProgressAssetFileTest, AMissingFileGivesANewlyMadeAssetAndAnError) {
    testing::TempDir dir;
    LogCapture log;
    const DataManager d = LoadProgressAsset(dir.path() / "absent.json");
    EXPECT_EQ(d.currentLevel, 10);
    EXPECT_EQ(d.playerLife, 1);
    EXPECT_TRUE(log.Contains("absent.json", spdlog::level::err));
}

}  // namespace
}  // namespace stuntway::game
