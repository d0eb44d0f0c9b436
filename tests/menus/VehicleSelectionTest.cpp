/*
 * Exercises the garage: which cars are owned and chosen on entry, browsing, buying, the popup, and
 * the adverts tied to starting a level or earning cash. Each test prepares the progress asset
 * first and then calls MakeGarage, which builds ten cars around one set of shared buttons and runs
 * the frames in which the garage reads that progress. Results are checked in three places: the
 * widgets, the progress asset and the saved settings. Tests that build several garages in a row
 * destroy the old one first, unless a scene change has replaced it.
 */
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "core/ProgressLimits.h"
#include "menus/GarageVehicleTemplate.h"
#include "menus/MenuFixture.h"
#include "menus/VehicleSelection.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stuntway::game {
namespace {

// The shipped line-up's modes: cars 3, 0 and 7 start the three modes.
constexpr GameSetting kModes[10] = {
    GameSetting::PostApocalyptic, GameSetting::present,         GameSetting::present, GameSetting::present,
    GameSetting::PostApocalyptic, GameSetting::PostApocalyptic, GameSetting::future,  GameSetting::future,
    GameSetting::future,          GameSetting::present};

class VehicleSelectionTest : public test::MenuFixture {
protected:
    VehicleSelection& MakeGarage(GameSetting mode) {
        // Set before the garage starts, because the mode decides which car it opens on.
        database->currentGameMode = mode;
        SceneObject& root = Make("Garage");
        auto& garage = root.AddComponent<VehicleSelection>();
        garage.database = database;
        garage.soundAssets = sounds;
        garage.walletText = &Make("Wallet", &root).AddComponent<Text>();
        garage.notEnoughCash = &Make("Not Enough Cash", &root);
        // Starts hidden, so finding it shown later means the garage switched it on.
        garage.notEnoughCash->SetActive(false);
        garage.newVehicleUnLocked = &Make("Popup", &root);
        garage.newVehicleUnLocked->SetActive(false);
        garage.vehicleLockImage = &Make("Lock", &root).AddComponent<Image>();
        garage.buyButton = &Make("Buy", &root);
        // The buy button, select button and lock image are single objects shared by all ten cars,
        // so their state reflects whichever car was shown last.
        Button* buy = &garage.buyButton->AddComponent<Button>();
        garage.selectVehicleBtn = &Make("Select", &root).AddComponent<Button>();
        garage.currentTopSpeed = &Make("Speed", &root).AddComponent<Image>();
        garage.currentAcceleration = &Make("Acceleration", &root).AddComponent<Image>();
        garage.currentHandling = &Make("Handling", &root).AddComponent<Image>();
        garage.currentDurability = &Make("Durability", &root).AddComponent<Image>();
        for (int i = 0; i < 10; ++i) {
            SceneObject& car = Make("Car", &root);
            car.SetActive(false);
            auto& shown = car.AddComponent<GarageVehicleTemplate>();
            shown.database = database;
            shown.vehicleId = i;
            shown.vehicleGameMode = kModes[i];
            // Prices and speeds follow from the index to keep expectations easy to work out: car 2
            // costs 2000, and car 3 has a top speed of 0.15.
            shown.purchasePrice = 1000 * i;
            shown.topSpeed = 0.05f * static_cast<float>(i);
            shown.buyButton = buy;
            shown.selectButton = garage.selectVehicleBtn;
            shown.lockButton = garage.vehicleLockImage;
            shown.vehiclePrice = &Make("Price", &car).AddComponent<Text>();
            shown.WrongModeText = &Make("Wrong Mode", &car).AddComponent<Text>();
            garage.vehicles.push_back(&car);
        }
        // The garage starts during these frames, after every field and car is in place; the tests
        // rely on it being ready on return.
        RunFrames(2);
        return garage;
    }

    // Returns the indices of all visible cars, so comparing with a one-element list also proves
    // that the others are hidden.
    static std::vector<int> ShownCars(const VehicleSelection& garage) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < garage.vehicles.size(); ++i) {
            if (garage.vehicles[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    static GarageVehicleTemplate& Car(VehicleSelection& garage, int i) {
        return *garage.vehicles[static_cast<std::size_t>(i)]->GetComponent<GarageVehicleTemplate>();
    }
};

TEST_F(VehicleSelectionTest, TheFirstVisitOwnsTheThreeStarterCarsInModeOrder) {
    VehicleSelection& garage = MakeGarage(GameSetting::present);
    // The order is that of the modes, not of the car numbers: Present starts with 3,
    // PostApocalyptic with 0 and future with 7.
    EXPECT_EQ(database->unLockedVehicles, (std::vector<int>{3, 0, 7}));
    EXPECT_EQ(database->currentVehicle, 3) << "car 0 belongs to another mode";
    EXPECT_EQ(ShownCars(garage), (std::vector<int>{3}));
    EXPECT_EQ(garage.walletText->text, "$ 0");
    EXPECT_FLOAT_EQ(garage.currentTopSpeed->FillAmount(), 0.15f);
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(StoredSettings::Main().GetInt("FirstRun", -1), 0);
    EXPECT_EQ(StoredSettings::Main().GetInt("NewVehicleUnLocked", -1), 0);
}

TEST_F(VehicleSelectionTest, EnteringAnotherModeWithACarOfTheLastSwitchesToThatModesStarter) {
    database->unLockedVehicles = {3, 0, 7, 2};
    // Car 2 is owned but belongs to the present mode, so ownership alone does not keep it selected
    // in the mode entered next.
    database->currentVehicle = 2;
    VehicleSelection& garage = MakeGarage(GameSetting::PostApocalyptic);
    EXPECT_EQ(database->currentVehicle, 0);
    EXPECT_EQ(ShownCars(garage), (std::vector<int>{0}));
}

TEST_F(VehicleSelectionTest, BrowsingWrapsBothWaysAndChoosesOnlyOwnedCarsOfTheMode) {
    // Car 9 is the last in the list, so a single step forward already tests the wrap to 0.
    database->currentVehicle = 9;
    database->unLockedVehicles = {3, 0, 7, 9};
    VehicleSelection& garage = MakeGarage(GameSetting::present);
    garage.NextVehicle();
    EXPECT_EQ(ShownCars(garage), (std::vector<int>{0}));
    EXPECT_EQ(database->currentVehicle, 9) << "car 0 is owned but of another mode";
    garage.PreviousVehicle();
    EXPECT_EQ(ShownCars(garage), (std::vector<int>{9}));
    // From 9 these steps go to 0, back to 9 and then to 8. The car on display and the car recorded
    // in progress may differ, as they do on 8.
    garage.NextVehicle();
    garage.PreviousVehicle();
    garage.PreviousVehicle();
    EXPECT_EQ(garage.SelectedVehicleIndex(), 8);
    EXPECT_EQ(database->currentVehicle, 9) << "car 8 is not owned";
    // Five steps lead from 8 through 7, 6, 5 and 4 to 3. Car 7 is owned but of the future mode;
    // car 3 is both owned and of this mode, so it becomes the current one.
    for (int i = 0; i < 5; ++i) garage.PreviousVehicle();
    EXPECT_EQ(garage.SelectedVehicleIndex(), 3);
    EXPECT_EQ(database->currentVehicle, 3);
    EXPECT_FLOAT_EQ(garage.currentTopSpeed->FillAmount(), 0.15f);
}

TEST_F(VehicleSelectionTest, BuyingWithExactlyThePriceLeavesNothingAndOneLessIsNotEnough) {
    struct Row {
        int wallet;
        bool bought;
    };
    for (const Row row : {Row{2000, true}, Row{1999, false}}) {
        database->playerWallet = row.wallet;
        // Removes the car bought in the first pass, which would otherwise still be owned in the
        // second.
        database->unLockedVehicles.clear();
        database->currentVehicle = 3;
        // The saved text of the first pass contains the bought car and would make the second look
        // saved, so it is deleted.
        StoredSettings::Main().DeleteKey("SAVED_DATA_PREF");
        VehicleSelection& garage = MakeGarage(GameSetting::present);
        garage.PreviousVehicle();  // car 2, 2000 cash
        ASSERT_EQ(garage.SelectedVehicleIndex(), 2);
        EXPECT_TRUE(garage.buyButton->ActiveSelf());
        garage.PurchaseVehicle();
        // Comparing the count with one, instead of asking whether the car is present, also catches
        // a car listed twice.
        const bool owned = std::ranges::count(database->unLockedVehicles, 2) == 1;
        EXPECT_EQ(owned, row.bought) << row.wallet;
        EXPECT_EQ(garage.notEnoughCash->ActiveSelf(), !row.bought) << row.wallet;
        EXPECT_EQ(database->playerWallet, row.bought ? 0 : row.wallet);
        EXPECT_EQ(garage.walletText->text, row.bought ? "$ 0" : "$ " + std::to_string(row.wallet));
        // A purchase makes the car current at once; a refused one leaves the starter, car 3, in
        // place.
        EXPECT_EQ(database->currentVehicle, row.bought ? 2 : 3);
        EXPECT_EQ(garage.buyButton->ActiveSelf(), !row.bought);
        EXPECT_EQ(garage.selectVehicleBtn->Object().ActiveSelf(), row.bought);
        EXPECT_EQ(Car(garage, 2).vehiclePrice->text, row.bought ? "Purchased" : "$ 2000");
        // The saved list holds the three starters followed by the new car, so finding this text
        // proves that the purchase was written out and not just kept in memory.
        const bool saved =
            StoredSettings::Main().GetString("SAVED_DATA_PREF").find("[3,0,7,2]") != std::string::npos;
        EXPECT_EQ(saved, row.bought);
        Component::Destroy(garage.Object());
        RunFrames(1);
    }
}

TEST_F(VehicleSelectionTest, BuyingAnOwnedCarAgainDoesNotListItTwice) {
    database->playerWallet = 10000;
    VehicleSelection& garage = MakeGarage(GameSetting::present);
    // The garage opens on car 3, a starter that is already owned and costs 3000 here.
    garage.PurchaseVehicle();
    garage.PurchaseVehicle();
    EXPECT_EQ(std::ranges::count(database->unLockedVehicles, 3), 1);
    EXPECT_EQ(database->playerWallet, 10000 - 2 * 3000) << "the operation itself charges each time";
}

TEST_F(VehicleSelectionTest, ACarOfAnotherModeNamesItsModeAndOffersNeitherBuyNorSelect) {
    VehicleSelection& garage = MakeGarage(GameSetting::present);
    garage.PreviousVehicle();
    garage.PreviousVehicle();
    garage.PreviousVehicle();  // car 0, the post-apocalyptic starter
    GarageVehicleTemplate& car = Car(garage, 0);
    // Ownership and mode are separate: the car is a starter and so unlocked, yet it can be neither
    // bought nor selected in this mode.
    EXPECT_TRUE(car.isUnLocked);
    EXPECT_TRUE(car.WrongModeText->Object().ActiveSelf());
    EXPECT_EQ(car.WrongModeText->text, "Available in Retro Mode");
    EXPECT_FALSE(garage.buyButton->ActiveSelf());
    EXPECT_FALSE(garage.selectVehicleBtn->Object().ActiveSelf());
    EXPECT_EQ(car.vehiclePrice->text, "Purchased");
}

TEST_F(VehicleSelectionTest, ThePopupShowsInThePresentModeUntilItsSecondLevelIsOpen) {
    struct Row {
        GameSetting mode;
        int openLevel;
        bool shown;
    };
    // The third row has the same level progress as the first but another mode, which shows that
    // the popup needs both conditions.
    const Row rows[] = {
        {GameSetting::present, 0, true}, {GameSetting::present, 1, false}, {GameSetting::future, 0, false}};
    for (const Row& row : rows) {
        database->unLockedLevels_Modern = row.openLevel;
        VehicleSelection& garage = MakeGarage(row.mode);
        EXPECT_EQ(garage.newVehicleUnLocked->ActiveSelf(), row.shown) << row.openLevel;
        Component::Destroy(garage.Object());
        RunFrames(1);
    }
}

TEST_F(VehicleSelectionTest, TheGameplaySceneNameShowsTheCrossPromotionFirst) {
    AdsManager& ads = MakeAdverts(true);
    // The fixture clears this flag for every test, so tests that involve adverts have to set it
    // themselves.
    PluginsInitialization::isPluginInitialized = true;
    const std::vector<std::string> none;
    VehicleSelection& garage = MakeGarage(GameSetting::present);
    garage.ChangeLevel("LevelSelection");
    EXPECT_EQ(network.interstitialsShown, none);
    EXPECT_TRUE(Reached("LevelSelection"));

    // The scene change took the first garage with it, so a new one is built in the scene now
    // active.
    VehicleSelection& again = MakeGarage(GameSetting::present);
    again.ChangeLevel("Gameplay");
    EXPECT_EQ(network.interstitialsShown, none) << "only the start button's name counts";
    // Counted right before the call, so the difference below belongs to this one advert.
    const int made = network.interstitialsMade;
    // The comparison is case-sensitive: this spelling triggers the advert, while the one above,
    // which is the scene's real name, does not. The game still ends up in the Gameplay scene.
    again.ChangeLevel("GamePlay");
    EXPECT_EQ(network.interstitialsShown, std::vector<std::string>{ads.UnitsInUse().crossPromotion});
    EXPECT_EQ(network.interstitialsMade, made + 1) << "the next one is asked for at once";
    EXPECT_TRUE(Reached("Gameplay"));
}

TEST_F(VehicleSelectionTest, TheRewardedCashPaysOncePerVideo) {
    AdsManager& ads = MakeAdverts(false);
    PluginsInitialization::isPluginInitialized = true;
    VehicleSelection& garage = MakeGarage(GameSetting::present);
    garage.showRewardedVideo();
    // The request is noted even though no video can play; EarnCash clears the mark again.
    EXPECT_TRUE(ads.isVehicleSelectionEarnCash);
    EXPECT_EQ(network.video.shows, 0) << "offline, no video is asked for";

    PluginsInitialization::isRewarded = false;
    // The first call pays 500 and the second nothing, because a reward counts as paid until
    // isRewarded is reset. Resetting it, as done further down, stands for a new video.
    VehicleSelection::instance->EarnCash();
    VehicleSelection::instance->EarnCash();
    EXPECT_FALSE(ads.isVehicleSelectionEarnCash);
    EXPECT_EQ(database->playerWallet, 500);
    EXPECT_EQ(garage.walletText->text, "$ 500");

    // One below the limit, adding 500 must stop at the maximum instead of overflowing.
    database->playerWallet = kWalletMaximum - 1;
    PluginsInitialization::isRewarded = false;
    VehicleSelection::instance->EarnCash();
    EXPECT_EQ(database->playerWallet, kWalletMaximum) << "a full wallet does not wrap";
}

TEST_F(VehicleSelectionTest, AWatchedVideoPaysTheGarageAndSavesAndAFullWalletStaysFull) {
    MakeAdverts(true);
    PluginsInitialization::isPluginInitialized = true;
    for (const int start : {1000, std::numeric_limits<int>::max() - 100}) {
        database->playerWallet = start;
        VehicleSelection& garage = MakeGarage(GameSetting::present);
        garage.showRewardedVideo();
        network.video.WatchToTheEnd();
        // The reward is reported after the video has been watched, and the wallet must have grown
        // by exactly one payment.
        network.video.Rewarded.Raise(AdReward{});
        // The test subtracts from the maximum because start + 500 could itself overflow. 1000
        // becomes 1500, while a start 100 below the maximum ends at the maximum.
        const int expected =
            start > std::numeric_limits<int>::max() - 500 ? std::numeric_limits<int>::max() : start + 500;
        EXPECT_EQ(database->playerWallet, expected) << start;
        EXPECT_NE(StoredSettings::Main()
                      .GetString("SAVED_DATA_PREF")
                      .find("\"walletAmount\":" + std::to_string(expected)),
                  std::string::npos)
            << start;
        // Loads another video for the next pass, as the last one has been used up.
        network.video.Fill();
        Component::Destroy(garage.Object());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace stuntway::game
