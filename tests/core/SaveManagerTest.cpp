/*
 * Checks how progress travels between the DataManager asset and the JSON text kept under one
 * settings key. Most tests store a text, call LoadProgress and look at the asset and the log, or
 * change the asset, call SaveProgress and read the text back. Tests that need a real data folder
 * make their own engine in a temporary directory and run a frame after saving before they look at
 * the outcome. Between them they cover missing, damaged and out-of-range records, a second run on
 * the same folder, and a folder that refuses the write.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/ProgressRecordJson.h"
#include "core/SaveFailureNotice.h"
#include "core/SaveManager.h"
#include "core/TestPrefabs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace stuntway::game {
namespace {

namespace fs = std::filesystem;
// The settings key of the progress text. The file names of damaged texts kept aside begin with it
// too, which KeptCopies relies on.
constexpr const char* kKey = "SAVED_DATA_PREF";

class SaveManagerTest : public testing::EngineFixture {
protected:
    SaveManagerTest() { test::RegisterCorePrefabs(engine(), GameAssets::Of(engine()).Progress()); }
    // The asset itself and not a copy: what a test writes here is what the store saves. The reset
    // test holds this reference across ResetProgressAsset, which works because the asset is
    // changed in place.
    DataManager& Progress() { return *GameAssets::Of(engine()).Progress(); }
    // The first call makes the store from the registered prefab if the scene has none.
    SaveManager& Store() { return *SaveManager::Instance(); }
    void StoreText(const std::string& text) { engine().Settings().SetString(kKey, text); }
};

// Looks at root objects only, in the persistent scene, where a store made from the prefab lives,
// and in the active scene, so a second store left in either one is counted.
std::size_t SaveManagerCount() {
    std::size_t count = 0;
    for (auto* root : Engine::Current().Scenes().PersistentScene().Roots()) {
        if (root->GetComponent<SaveManager>()) ++count;
    }
    for (auto* root : Engine::Current().Scenes().ActiveScene().Roots()) {
        if (root->GetComponent<SaveManager>()) ++count;
    }
    return count;
}

// Other tests lean on these values: the last level 9 is what an open level of 25 is cut to, and
// with 10 vehicles the valid car numbers run from 0 to 9.
TEST_F(SaveManagerTest, ShippedValuesComeFromTheProgressFile) {
    const DataManager& d = Progress();
    EXPECT_EQ(d.maxLevelCount, 9);
    EXPECT_FLOAT_EQ(d.playerMaxHealth, 500.0f);
    EXPECT_EQ(d.firstModeInitVehicle, 3);
    EXPECT_EQ(d.secondModeInitVehicle, 0);
    EXPECT_EQ(d.thirdModeInitVehicle, 7);
    EXPECT_EQ(d.maxVehicleCount, 10);
    EXPECT_EQ(d.maxGameModeCount, 3);
    EXPECT_EQ(d.playerLife, 1);
    EXPECT_TRUE(d.unLockedVehicles.empty());
}

TEST_F(SaveManagerTest, TwoInstanceCallsMakeOnePersistentObjectFromThePrefab) {
    SaveManager* first = SaveManager::Instance();
    SaveManager* second = SaveManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(SaveManagerCount(), 1u);
    EXPECT_TRUE(first->Object().IsPersistent());
    EXPECT_EQ(first->database, GameAssets::Of(engine()).Progress());
}

// A store placed by hand must be taken as it is; making another from the prefab would leave two
// stores and fail the count.
TEST_F(SaveManagerTest, InstanceFindsAStoreAlreadyInTheScene) {
    auto& placed = Make("Placed store").AddComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), &placed);
    EXPECT_EQ(SaveManagerCount(), 1u);
}

TEST_F(SaveManagerTest, FirstLaunchWithoutAKeyKeepsTheBuiltInValues) {
    // A copy, so the comparison is with the values before the load and not with the asset itself.
    const DataManager before = Progress();
    LogCapture log;
    Store().LoadProgress();
    EXPECT_EQ(Progress().playerWallet, before.playerWallet);
    EXPECT_EQ(Progress().unLockedGameModes, before.unLockedGameModes);
    EXPECT_TRUE(Progress().unLockedVehicles.empty());
    EXPECT_TRUE(log.Lines().empty());
    // Loading must not write: a first launch that only reads leaves the key absent.
    EXPECT_FALSE(engine().Settings().HasKey(kKey));
}

TEST_F(SaveManagerTest, SavesTheExactJsonText) {
    DataManager& d = Progress();
    d.unLockedGameModes = 1;
    d.unLockedLevels_Modern = 4;
    d.unLockedLevels_Retro = 2;
    d.unLockedLevels_Futuristic = 0;
    d.unLockedVehicles = {3, 0, 7};
    d.playerWallet = 1250;
    d.currentController = 2;
    Store().SaveProgress();
    // Compares the whole text, so member names and their order are fixed. Three names differ from
    // their fields: unLockedVehicles is stored as vehiclesUnlocked, playerWallet as walletAmount
    // and currentController as currentPlayerController. Renaming a member would make texts already
    // stored read as if it were missing. The cars keep the order in which they were unlocked.
    EXPECT_EQ(engine().Settings().GetString(kKey),
              R"({"unLockedGameModes":1,"unLockedLevels_Modern":4,"unLockedLevels_Retro":2,)"
              R"("unLockedLevels_Futuristic":0,"vehiclesUnlocked":[3,0,7],"walletAmount":1250,)"
              R"("currentPlayerController":2})");
}

TEST_F(SaveManagerTest, ResetKeepsTheCountsAndTheStoredText) {
    DataManager& d = Progress();
    d.playerWallet = 900;
    d.unLockedVehicles = {3, 4};
    // Neither 12 nor 5 is the shipped value, so finding them after the reset shows that the counts
    // in use are kept and not set back to 10 and 3.
    d.maxVehicleCount = 12;
    d.maxGameModeCount = 5;
    d.newModeUnlocked = true;
    Store().SaveProgress();
    const std::string saved = engine().Settings().GetString(kKey);
    ResetProgressAsset(engine());
    EXPECT_EQ(d.playerWallet, 0);
    EXPECT_FALSE(d.newModeUnlocked) << "a fresh player has no new mode to be told of";
    EXPECT_TRUE(d.unLockedVehicles.empty());
    EXPECT_EQ(d.currentLevel, 0);
    EXPECT_EQ(d.maxLevelCount, 9);
    EXPECT_EQ(d.maxVehicleCount, 12);
    EXPECT_EQ(d.maxGameModeCount, 5);
    // The reset works on the asset alone; the text saved before it must be unchanged.
    EXPECT_EQ(engine().Settings().GetString(kKey), saved);
}

// What a stored text does to the asset. Texts that are not one JSON object leave everything as
// it was (the wallet stays at its starting value 77); a member of the wrong type reads as
// missing while the members beside it are read.
struct LoadCase {
    const char* name;
    const char* text;
    int wallet;
    int modes;
    int modern;
    std::vector<int> cars;
    // Whether the load logs at all, at whatever level. Missing and extra members are silent; wrong
    // types, rejected texts and values brought into range are not.
    bool logged;
};

// The base fixture already derives from the test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second test base.
class StoredTextTest : public SaveManagerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StoredTextTest, LoadsAsTheTableSays) {
    const LoadCase& c = GetParam();
    // No accepted row ends with a wallet of 77 or with car 1 alone, so these values tell an
    // untouched asset from one that was read with members missing, which ends with 0 and an empty
    // list.
    Progress().playerWallet = 77;
    Progress().unLockedVehicles = {1};
    StoreText(c.text);
    LogCapture log;
    Store().LoadProgress();
    EXPECT_EQ(Progress().playerWallet, c.wallet);
    EXPECT_EQ(Progress().unLockedGameModes, c.modes);
    EXPECT_EQ(Progress().unLockedLevels_Modern, c.modern);
    EXPECT_EQ(Progress().unLockedVehicles, c.cars);
    EXPECT_EQ(!log.Lines().empty(), c.logged);
}

// Some rows need a second look. 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits, so
// only the logged flag tells a refusal from a silent wrap. One bad car empties the whole list, so
// [3,"7"] gives no cars, while numbers outside 0 to 9 are dropped singly, so [3,10,-1,9] leaves 3
// and 9. A repeated car is kept, as the first row shows.
INSTANTIATE_TEST_SUITE_P(
    Members, StoredTextTest,
    ::testing::Values(
        LoadCase{
            "Complete",
            R"({"unLockedGameModes":2,"unLockedLevels_Modern":9,"vehiclesUnlocked":[3,0,7,3],"walletAmount":40})",
            40,
            2,
            9,
            {3, 0, 7, 3},
            false},
        LoadCase{"MissingWalletReadsZero",
                 R"({"unLockedGameModes":1,"vehiclesUnlocked":[3]})",
                 0,
                 1,
                 0,
                 {3},
                 false},
        LoadCase{"MissingCarsLeaveTheListEmpty", R"({"walletAmount":5})", 5, 0, 0, {}, false},
        LoadCase{"ExtraMemberIgnored",
                 R"({"walletAmount":5,"turboMode":true,"vehiclesUnlocked":[2]})",
                 5,
                 0,
                 0,
                 {2},
                 false},
        LoadCase{"WalletAsText", R"({"walletAmount":"5","vehiclesUnlocked":[4]})", 0, 0, 0, {4}, true},
        LoadCase{"WalletAsFraction", R"({"walletAmount":5.5,"unLockedGameModes":1})", 0, 1, 0, {}, true},
        LoadCase{"WalletPastInt32", R"({"walletAmount":4294967296,"unLockedLevels_Modern":3})", 0, 0, 3, {}, true},
        LoadCase{"CarsNotAnArray", R"({"vehiclesUnlocked":3,"walletAmount":8})", 8, 0, 0, {}, true},
        LoadCase{"CarNotANumber", R"({"vehiclesUnlocked":[3,"7"]})", 0, 0, 0, {}, true},
        LoadCase{"Truncated", R"({"unLockedGameModes":2,"walletAmount":40,"vehic)", 77, 0, 0, {1}, true},
        LoadCase{"NotAnObject", R"([1,2,3])", 77, 0, 0, {1}, true},
        LoadCase{"NegativeWalletClampedToZero", R"({"walletAmount":-300})", 0, 0, 0, {}, true},
        LoadCase{"OpenLevelPastTheLastClamped", R"({"unLockedLevels_Modern":25})", 0, 0, 9, {}, true},
        LoadCase{"NegativeOpenLevelClamped", R"({"unLockedLevels_Modern":-2})", 0, 0, 0, {}, true},
        LoadCase{"ModesPastTheThirdClamped", R"({"unLockedGameModes":3})", 0, 2, 0, {}, true},
        LoadCase{"NegativeModesClamped", R"({"unLockedGameModes":-1})", 0, 0, 0, {}, true},
        LoadCase{"UnknownCarsDropped", R"({"vehiclesUnlocked":[3,10,-1,9]})", 0, 0, 0, {3, 9}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged record in a real data folder: its text is kept aside before the next save writes
// over it, it is reported once at error level, and the members that read are kept.
struct DamagedCase {
    const char* name;
    const char* text;
    // A part of the text that the single error line must contain.
    const char* reason;
    int wallet;
    int modern;
    std::vector<int> cars;
};

class DamagedRecordTest : public ::testing::TestWithParam<DamagedCase> {};

// Matches the start of the name only, so the rest of it may differ from copy to copy.
std::vector<fs::path> KeptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("SAVED_DATA_PREF.corrupt-")) found.push_back(e.path());
    }
    return found;
}

TEST_P(DamagedRecordTest, IsKeptAsideReportedOnceAndItsGoodMembersKept) {
    const DamagedCase& c = GetParam();
    testing::TempDir dir;
    Engine engine({.dataDir = dir.path()});
    test::RegisterCorePrefabs(engine, GameAssets::Of(engine).Progress());
    engine.Settings().SetString(kKey, c.text);
    LogCapture log;
    SaveManager::Instance()->LoadProgress();
    const DataManager& d = *GameAssets::Of(engine).Progress();
    EXPECT_EQ(d.playerWallet, c.wallet);
    EXPECT_EQ(d.unLockedLevels_Modern, c.modern);
    EXPECT_EQ(d.unLockedVehicles, c.cars);
    std::vector<CapturedLine> errors;
    for (const CapturedLine& line : log.Lines()) {
        // Lines below error level are let through; only the number of errors is fixed.
        if (line.level >= spdlog::level::err) errors.push_back(line);
    }
    // Stops the test here if the count is wrong, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(c.reason), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("kept aside"), std::string::npos) << errors[0].text;
    // The save replaces the damaged text under the key, so from here on the copy set aside is the
    // only place where the original can be found.
    SaveManager::Instance()->SaveProgress();
    engine.RunFrame();
    const auto kept = KeptCopies(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    // Opened as binary so that the copy is compared byte for byte with the stored text.
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
}

// A text that does not parse gives nothing, even where a member was complete before the cut: the
// truncated row holds level 4 but expects 0. With a wrong type only that member is lost, so level
// 4 and cars 3 and 0 survive a bad wallet. Two bad members share one error line that names both.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedRecordTest,
    ::testing::Values(
        DamagedCase{"Truncated", R"({"unLockedLevels_Modern":4,"vehiclesUnlocked":[3,0)", "not valid JSON", 0, 0, {}},
        DamagedCase{"WalletAsWord", R"({"unLockedLevels_Modern":4,"vehiclesUnlocked":[3,0],"walletAmount":"lots"})",
                    "\"walletAmount\" has the wrong type", 0, 4, {3, 0}},
        DamagedCase{"WalletAsFraction", R"({"unLockedLevels_Modern":4,"vehiclesUnlocked":[3,0],"walletAmount":12.5})",
                    "\"walletAmount\" has the wrong type", 0, 4, {3, 0}},
        DamagedCase{"TwoBadMembers", R"({"unLockedLevels_Modern":"4","vehiclesUnlocked":[3,0],"walletAmount":{}})",
                    "members \"unLockedLevels_Modern\", \"walletAmount\" have the wrong type", 0, 0, {3, 0}},
        DamagedCase{"NotAnObject", R"([4,[3,0]])", "not an object", 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Schemes run from 0 to 3, so 4 is the first value outside. The fallback is logged as a warning,
// unlike a damaged record, which is an error.
TEST_F(SaveManagerTest, ControlSchemeOutsideTheFourFallsBackToButtons) {
    StoreText(R"({"currentPlayerController":4})");
    LogCapture log;
    Store().LoadProgress();
    EXPECT_EQ(Progress().currentController, 0);
    EXPECT_TRUE(log.Contains("currentPlayerController", spdlog::level::warn));
}

TEST_F(SaveManagerTest, EveryRejectedConformanceTextChangesNothingAndIsLogged) {
    DataManager& d = Progress();
    // Values unlike those of a fresh player, so a load that cleared the asset would show as well
    // as one that wrote to it.
    d.playerWallet = 77;
    d.unLockedGameModes = 1;
    d.unLockedVehicles = {3};
    int files = 0;
    for (const auto& entry : fs::directory_iterator(testing::TestDataDir() / "json")) {
        const std::string name = entry.path().filename().string();
        // In this set the prefix n_ marks texts that a JSON parser must reject.
        if (!name.starts_with("n_")) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        // Built from stream iterators, so the text is taken whole, zero bytes and line ends
        // included.
        StoreText({std::istreambuf_iterator<char>(in), {}});
        // A new capture for each file, so the error logged for one cannot stand in for another's.
        LogCapture log;
        Store().LoadProgress();
        EXPECT_EQ(d.playerWallet, 77) << name;
        EXPECT_EQ(d.unLockedGameModes, 1) << name;
        EXPECT_EQ(d.unLockedVehicles, std::vector<int>{3}) << name;
        EXPECT_TRUE(log.Contains("progress", spdlog::level::err)) << name;
    }
    // Guards against a pass on a folder that holds few or no matching files.
    EXPECT_GT(files, 100);
}

// Takes the accepted and the undecided texts as well as the rejected ones. Their content differs
// too much for exact values, so only the lower bound of the wallet is checked.
TEST_F(SaveManagerTest, NoConformanceTextCrashesTheLoader) {
    for (const auto& entry : fs::directory_iterator(testing::TestDataDir() / "json")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        StoreText({std::istreambuf_iterator<char>(in), {}});
        Store().LoadProgress();
        EXPECT_GE(Progress().playerWallet, 0) << entry.path().filename();
    }
}

TEST(SaveManagerRunsTest, SaveThenLoadInAFreshRunGivesBackThePersistedFieldsOnly) {
    testing::TempDir dir;
    {
        // The inner block ends the first run: its engine is gone before the second one opens the
        // same folder, so values can only come across through what was stored there.
        Engine engine({.dataDir = dir.path()});
        test::RegisterCorePrefabs(engine, GameAssets::Of(engine).Progress());
        DataManager& d = *GameAssets::Of(engine).Progress();
        d.unLockedGameModes = 2;
        d.unLockedLevels_Modern = 9;
        d.unLockedLevels_Retro = 5;
        d.unLockedLevels_Futuristic = 1;
        d.unLockedVehicles = {3, 0, 7, 5};
        d.playerWallet = 12345;
        d.currentController = 3;
        // This field and the three after it are not part of the record. They are given values
        // other than the shipped ones, so that the second run shows whether they were saved by
        // mistake.
        d.currentLevel = 6;
        d.currentGameMode = GameSetting::future;
        d.currentVehicle = 8;
        d.playerLife = 0;
        SaveManager::Instance()->SaveProgress();
        engine.RunFrame();
    }
    Engine engine({.dataDir = dir.path()});
    test::RegisterCorePrefabs(engine, GameAssets::Of(engine).Progress());
    SaveManager::Instance()->LoadProgress();
    const DataManager& d = *GameAssets::Of(engine).Progress();
    EXPECT_EQ(d.unLockedGameModes, 2);
    EXPECT_EQ(d.unLockedLevels_Modern, 9);
    EXPECT_EQ(d.unLockedLevels_Retro, 5);
    EXPECT_EQ(d.unLockedLevels_Futuristic, 1);
    EXPECT_EQ(d.unLockedVehicles, (std::vector<int>{3, 0, 7, 5}));
    EXPECT_EQ(d.playerWallet, 12345);
    EXPECT_EQ(d.currentController, 3);
    EXPECT_EQ(d.currentLevel, 0) << "not saved: the shipped value";
    EXPECT_EQ(d.currentGameMode, GameSetting::present);
    EXPECT_EQ(d.currentVehicle, 0);
    EXPECT_EQ(d.playerLife, 1);
}

// A data folder that cannot be written: the player is told once, with the reason, and the
// notice goes after its time; later failing saves add no second notice.
TEST(SaveManagerRunsTest, AFolderThatCannotBeWrittenIsToldOnceOnScreen) {
    testing::TempDir dir;
    Engine engine({.dataDir = dir.path()});
    test::RegisterCorePrefabs(engine, GameAssets::Of(engine).Progress());
    // A folder in the file's place cannot be replaced by a rename, even by root.
    fs::create_directories(dir.path() / "settings.json" / "in-the-way");
    SaveManager* store = SaveManager::Instance();
    GameAssets::Of(engine).Progress()->playerWallet = 10;
    store->SaveProgress();
    engine.RunFrames(3);
    // Collects the notices afresh at each call, so the same lambda can show one notice after the
    // first failure and still one after the second.
    const auto notices = [] {
        std::vector<SaveFailureNotice*> found;
        for (auto* root : Engine::Current().Scenes().PersistentScene().Roots()) {
            if (auto* notice = root->GetComponent<SaveFailureNotice>()) found.push_back(notice);
        }
        return found;
    };
    ASSERT_EQ(notices().size(), 1u);
    SaveFailureNotice& notice = *notices()[0];
    EXPECT_TRUE(notice.Object().Child(0)->ActiveSelf());
    // The end of the message is the system's own text for a rename onto a directory.
    EXPECT_NE(notice.message->text.find("Progress cannot be saved: Is a directory"), std::string::npos)
        << notice.message->text;
    // A different balance gives the second save a new text to write, and so a second chance to
    // fail.
    GameAssets::Of(engine).Progress()->playerWallet = 20;
    store->SaveProgress();
    // The notice has already been up for some frames, so a further full showing time takes it past
    // its end. It is then hidden and not destroyed: the count stays at one while its panel is off.
    engine.RunFor(SaveFailureNotice::kShownSeconds);
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_FALSE(notice.Object().Child(0)->ActiveSelf());
}

// A record with nothing set still writes every member, with an empty array for the cars and not
// null.
TEST(ProgressRecordJsonTest, WritesAFreshRecordWithAnEmptyArray) {
    EXPECT_EQ(
        WriteProgressRecord({}),
        R"({"unLockedGameModes":0,"unLockedLevels_Modern":0,"unLockedLevels_Retro":0,)"
        R"("unLockedLevels_Futuristic":0,"vehiclesUnlocked":[],"walletAmount":0,"currentPlayerController":0})");
}

}  // namespace
}  // namespace stuntway::game
