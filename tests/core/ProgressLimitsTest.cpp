/*
 * Checks the bounds on a player's progress: open levels and game modes rise one at a time and stop
 * at the last, the wallet stops at its maximum, and a saved record is brought into range against
 * the asset. The table-driven tests build a fresh DataManager for each row and look at both the
 * returned value and the field behind it.
 */
#include <gtest/gtest.h>

#include "core/ProgressLimits.h"

namespace stuntway::game {
namespace {

struct RaiseCase {
    const char* name;
    GameSetting mode;
    int before;
    int after;
    bool raised;
};

class RaiseOpenLevelTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseOpenLevelTest, StaysWithinTheLastLevel) {
    const RaiseCase& c = GetParam();
    DataManager d;
    d.maxLevelCount = 9;
    // All three fields start alike, so a row need not know which one its mode uses; that only one
    // of them moves is checked by RaisesOnlyTheFieldOfTheGivenMode.
    d.unLockedLevels_Modern = d.unLockedLevels_Retro = d.unLockedLevels_Futuristic = c.before;
    EXPECT_EQ(RaiseOpenLevel(d, c.mode), c.raised);
    int* field = OpenLevelField(d, c.mode);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, c.after);
}

// A raise adds one, so 8 becomes 9, and at 9 it reports false and changes nothing. A negative
// value goes to 0: -3 becomes 0 and not -2.
INSTANTIATE_TEST_SUITE_P(Modes, RaiseOpenLevelTest,
                         ::testing::Values(RaiseCase{"PresentFirst", GameSetting::present, 0, 1, true},
                                           RaiseCase{"RetroBelowLast", GameSetting::PostApocalyptic, 8, 9,
                                                     true},
                                           RaiseCase{"FutureAtLast", GameSetting::future, 9, 9, false},
                                           RaiseCase{"PresentNegative", GameSetting::present, -3, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CreditCase {
    const char* name;
    int wallet;
    int amount;
    int after;
};

class CreditWalletTest : public ::testing::TestWithParam<CreditCase> {};

TEST_P(CreditWalletTest, StopsAtTheMaximumAndRefusesDebits) {
    const CreditCase& c = GetParam();
    DataManager d;
    d.playerWallet = c.wallet;
    EXPECT_EQ(CreditWallet(d, c.amount), c.after);
    EXPECT_EQ(d.playerWallet, c.after);
}

// The sum starts from no less than zero and is cut at the maximum: -40 plus 250 gives 250 and not
// 210, and a wallet 10 short of the maximum takes only 10 of 500. A negative amount leaves the
// balance alone.
INSTANTIATE_TEST_SUITE_P(Credits, CreditWalletTest,
                         ::testing::Values(CreditCase{"Ordinary", 1000, 250, 1250},
                                           CreditCase{"IntoAnEmptyWallet", 0, 250, 250},
                                           CreditCase{"ANegativeWalletCountsAsEmpty", -40, 250, 250},
                                           CreditCase{"ExactlyToTheMaximum", kWalletMaximum - 250, 250, kWalletMaximum},
                                           CreditCase{"PastTheMaximum", kWalletMaximum - 10, 500, kWalletMaximum},
                                           CreditCase{"AtTheMaximum", kWalletMaximum, kWalletMaximum, kWalletMaximum},
                                           CreditCase{"NegativeIsNotACredit", 300, -100, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressLimitsTest, RaisesOnlyTheFieldOfTheGivenMode) {
    DataManager d;
    d.maxLevelCount = 9;
    EXPECT_TRUE(RaiseOpenLevel(d, GameSetting::PostApocalyptic));
    EXPECT_EQ(d.unLockedLevels_Modern, 0);
    EXPECT_EQ(d.unLockedLevels_Retro, 1);
    EXPECT_EQ(d.unLockedLevels_Futuristic, 0);
}

TEST(ProgressLimitsTest, AnUnknownModeHasNoOpenLevelField) {
    DataManager d;
    // With room for levels, the refusal below can only come from the mode.
    d.maxLevelCount = 9;
    EXPECT_EQ(OpenLevelField(d, static_cast<GameSetting>(3)), nullptr);
    EXPECT_FALSE(RaiseOpenLevel(d, static_cast<GameSetting>(-1)));
}

TEST(ProgressLimitsTest, OpenModesStopAtTheThird) {
    DataManager d;
    EXPECT_TRUE(RaiseOpenGameModes(d));
    EXPECT_TRUE(RaiseOpenGameModes(d));
    EXPECT_FALSE(RaiseOpenGameModes(d)) << "completing the future mode's opening level";
    EXPECT_EQ(d.unLockedGameModes, kHighestGameMode);
}

}  // namespace
}  // namespace stuntway::game

namespace stuntway::game {
namespace {

TEST(KeepInRangeTest, AnAssetWithoutCountsKeepsSavedLevelsAndCars) {
    // No level or car count is set here, so level 7 and car 8 have no limit to be judged by and
    // stay. The mode limit does not depend on the asset, so 5 still becomes 2.
    DataManager newlyMade;
    DataSaveTemplate record{.unLockedGameModes = 5, .unLockedLevels_Retro = 7, .vehiclesUnlocked = {3, 8}};
    KeepInRange(record, newlyMade);
    EXPECT_EQ(record.unLockedGameModes, 2);
    EXPECT_EQ(record.unLockedLevels_Retro, 7);
    EXPECT_EQ(record.vehiclesUnlocked, (std::vector<int>{3, 8}));
}

}  // namespace
}  // namespace stuntway::game
