// The four menu scenes as built for the game: their wiring, walked by taps.
#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "core/BestTimes.h"
#include "core/ContentFolder.h"
#include "core/GameAssets.h"
#include "core/GameplayAssists.h"
#include "core/Medals.h"
#include "core/QualityChoice.h"
#include "menus/GarageVehicleTemplate.h"
#include "menus/LevelSelection.h"
#include "menus/UpdateGarage.h"
#include "menus/VehicleSelection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/BtnScaleEffect.h"
#include "scenes/GameRun.h"
#include "platform/engine/Log.h"
#include "support/ContentCopy.h"
#include "support/TempDir.h"
#include "track/CarCatalog.h"
#include "track/LevelCatalog.h"

namespace stuntway::game {
namespace {

// Runs the whole game on a fresh data folder and brings it to the main menu, so each test starts
// from a new player's progress.
class MenuScenesTest : public ::testing::Test {
protected:
    MenuScenesTest() {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function in a way
        // a constructor does not allow.
        EXPECT_TRUE(run.Tap("Decline"));
        EXPECT_TRUE(run.Reach("MainMenu"));
        run.engine().RunFrames(2);
    }
    DataManager& Progress() { return *GameAssets::Of(run.engine()).Progress(); }
    // Relies on Find passing over hidden objects. A hidden object and one that does not exist give
    // the same answer, so names must match the scene exactly.
    static bool Shown(std::string_view name) { return SceneObject::Find(name) != nullptr; }

    // Declared before `run`, which needs its path. Members are destroyed in reverse order, so the
    // game ends before its folder goes.
    testing::TempDir dir;
    test::GameRun run{dir.path()};
};

TEST_F(MenuScenesTest, TheMainMenuSwitchesBetweenItsPanels) {
    ASSERT_TRUE(run.Tap("Settings"));
    EXPECT_TRUE(Shown("Settings Panel"));
    EXPECT_FALSE(Shown("Main Panel"));
    ASSERT_TRUE(run.Tap("Steering Wheel"));
    // The tap must reach both the progress asset and the markers: the chosen button's first child
    // is shown and the other button's is hidden.
    EXPECT_EQ(Progress().currentController, 2);
    EXPECT_TRUE(SceneObject::Find("Steering Wheel")->Child(0)->ActiveSelf());
    EXPECT_FALSE(SceneObject::Find("Buttons")->Child(0)->ActiveSelf());
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Tap("Quit"));
    EXPECT_TRUE(Shown("Quit Panel"));
    ASSERT_TRUE(run.Tap("Quit No"));
    EXPECT_TRUE(Shown("Main Panel"));
    EXPECT_FALSE(Shown("Quit Panel"));
}

TEST_F(MenuScenesTest, TheRaceAidSwitchesStoreTheirStateAndShowItAgain) {
    ASSERT_TRUE(run.Tap("Settings"));
    // Looks the switch up on every call and uses the result unchecked, so the settings page has to
    // be open.
    auto isOn = [](std::string_view name) { return SceneObject::Find(name)->GetComponent<Toggle>()->IsOn(); };
    EXPECT_TRUE(isOn("Ghost Switch"));
    EXPECT_TRUE(isOn("Landing Marker Switch"));
    EXPECT_FALSE(isOn("Calm Camera Switch")) << "the camera moves with the speed unless asked not to";
    ASSERT_TRUE(run.Tap("Calm Camera Switch"));
    // The fallback is the opposite of the expected value, here and for the other changed switches,
    // so a key that was never written cannot pass.
    EXPECT_EQ(run.engine().Settings().GetInt(kCalmCameraKey, 0), 1);
    ASSERT_TRUE(run.Tap("Ghost Switch"));
    EXPECT_EQ(run.engine().Settings().GetInt(kGhostCarKey, 1), 0);
    // Here the fallback equals the expected value: the landing marker has not been touched yet,
    // and this holds whether its key is missing or stored as on.
    EXPECT_EQ(run.engine().Settings().GetInt(kLandingMarkerKey, 1), 1);
    ASSERT_TRUE(run.Tap("Landing Marker Switch"));
    ASSERT_TRUE(run.Tap("Ghost Switch"));
    EXPECT_EQ(run.engine().Settings().GetInt(kGhostCarKey, 0), 1);
    EXPECT_EQ(run.engine().Settings().GetInt(kLandingMarkerKey, 1), 0);
    ASSERT_TRUE(run.Tap("Close"));
    // Changes the setting while the page is closed, so the switch can show it only if the page
    // reads the store again on opening.
    run.engine().Settings().SetInt(kGhostCarKey, 0);
    ASSERT_TRUE(run.Tap("Settings"));
    EXPECT_FALSE(isOn("Ghost Switch")) << "the page shows the stored state when it opens";
    EXPECT_FALSE(isOn("Landing Marker Switch"));
    EXPECT_TRUE(isOn("Calm Camera Switch"));
}

TEST_F(MenuScenesTest, TheQualityButtonStepsThroughTheChoicesAndStoresEach) {
    ASSERT_TRUE(run.Tap("Settings"));
    auto shown = [] { return SceneObject::Find("Quality Button")->FindChild("Choice")->GetComponent<Text>()->text; };
    EXPECT_EQ(shown(), "AUTO") << "automatic until the player picks";
    // The first tap leaves automatic for low, and the last two steps go round from auto to low
    // again. The store keeps the lower-case word, while the button shows it in capitals.
    for (const char* next : {"low", "medium", "high", "auto", "low"}) {
        ASSERT_TRUE(run.Tap("Quality Button"));
        EXPECT_EQ(run.engine().Settings().GetString(kQualityKey), next);
        std::string upper = next;
        // std::toupper is defined only for unsigned char values and EOF, hence the cast before the
        // call.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(shown(), upper);
    }
    ASSERT_TRUE(run.Tap("Close"));
    run.engine().Settings().SetString(kQualityKey, "high");
    ASSERT_TRUE(run.Tap("Settings"));
    EXPECT_EQ(shown(), "HIGH") << "the page shows the stored choice when it opens";
}

TEST_F(MenuScenesTest, ALevelTileShowsTheBestTimeInTheColourOfItsMedal) {
    // Set before the scene is loaded, so the tiles are built from this progress.
    Progress().unLockedLevels_Modern = 2;
    // Levels count from 0 and tiles from 1: index 1 is the tile "Level 2" and the best-time key
    // "present:1".
    const auto level = ReadLevel({GameSetting::present, 1}, ContentFolder());
    ASSERT_TRUE(level.level);
    const MedalTimes medals = MedalTimesOf(level.level->definition);
    // Offers exactly the silver time, the slowest that still earns silver, so this also checks
    // that the limit itself counts.
    ASSERT_TRUE(BestTimeBook::Of(run.engine()).Offer("present:1", {.seconds = medals.silver, .splits = {}}));
    run.engine().Scenes().LoadScene("LevelSelection");
    ASSERT_TRUE(run.Reach("LevelSelection"));
    run.engine().RunFrames(2);
    SceneObject* record = SceneObject::Find("Level 2")->FindChild("Number")->FindChild("Record");
    ASSERT_NE(record, nullptr);
    const auto* time = record->FindChild("Best Time")->GetComponent<Text>();
    EXPECT_EQ(time->text, FormatRaceTime(medals.silver));
    EXPECT_EQ(time->color, MedalColour(Medal::Silver));
    EXPECT_EQ(record->FindChild("Medal")->GetComponent<Image>()->color, MedalColour(Medal::Silver));
    EXPECT_EQ(SceneObject::Find("Level 1")->FindChild("Number")->FindChild("Record"), nullptr)
        << "a level never completed shows no time";
}

TEST_F(MenuScenesTest, LockedErasCannotBePickedAndLevelSelectionShowsThePickedEra) {
    // With 1 the present and retro eras are open and the futuristic one is locked.
    Progress().unLockedGameModes = 1;
    ASSERT_TRUE(run.Tap("Play"));
    ASSERT_TRUE(run.Reach("ModeSelection"));
    run.engine().RunFrames(2);
    // The result of the tap is left alone. What counts is that the mode in the progress asset
    // stays as it was.
    run.Tap("Futuristic");
    EXPECT_EQ(Progress().currentGameMode, GameSetting::present) << "a locked era's button does not click";
    ASSERT_TRUE(run.Tap("Retro"));
    ASSERT_TRUE(run.Reach("LevelSelection"));
    run.engine().RunFrames(2);
    EXPECT_TRUE(Shown("Retro Levels"));
    EXPECT_FALSE(Shown("Present Levels"));
    EXPECT_FALSE(Shown("Futuristic Levels"));
    // The open tile names its level as the level's file does.
    const auto first = LoadLevel({GameSetting::PostApocalyptic, 0}, ContentFolder());
    // Stops here if the level did not load, since its definition is read below.
    ASSERT_TRUE(first);
    SceneObject* numberUi = SceneObject::Find("Level 1")->FindChild("Number");
    ASSERT_NE(numberUi, nullptr);
    SceneObject* name = numberUi->FindChild("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<Text>()->text, first->definition.name);
    ASSERT_TRUE(run.Tap("Level 1"));
    ASSERT_TRUE(run.Reach("VehicleSelection"));
    EXPECT_EQ(Progress().currentLevel, 0);
}

// A level whose file is broken is shown as unavailable and cannot be started; the levels
// beside it are unaffected.
TEST(LevelSelectionContentTest, ALevelWithABrokenFileIsShownUnavailableAndDoesNotOpen) {
    // Both this copy and the log capture come before the game starts, so the run reads the altered
    // level and its error message is caught.
    testing::ContentCopy content;
    // The string and the object are never closed, so this cannot be read as JSON.
    content.Write("levels/present/00.json", "{\"name\": \"cut off");
    testing::TempDir dir;
    LogCapture log;
    test::GameRun run{dir.path()};
    ASSERT_TRUE(run.Tap("Decline"));
    ASSERT_TRUE(run.Reach("MainMenu"));
    GameAssets::Of(run.engine()).Progress()->unLockedLevels_Modern = 1;
    run.engine().Scenes().LoadScene("LevelSelection");
    ASSERT_TRUE(run.Reach("LevelSelection"));
    run.engine().RunFrames(2);
    SceneObject* broken = SceneObject::Find("Level 1");
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(broken->FindChild("Unavailable"), nullptr);
    EXPECT_TRUE(broken->FindChild("Unavailable")->ActiveSelf());
    EXPECT_FALSE(broken->FindChild("Number")->ActiveSelf());
    EXPECT_TRUE(log.Contains("present:0 is unavailable: " + content.Path("levels/present/00.json").string(),
                             spdlog::level::err));
    // A value neither tile would write: Level 1 would store 0 and Level 2 stores 1. If 7 is still
    // there, the tap did nothing.
    GameAssets::Of(run.engine()).Progress()->currentLevel = 7;
    run.Tap("Level 1");
    run.engine().RunFrames(5);
    EXPECT_EQ(run.Scene(), "LevelSelection");
    EXPECT_EQ(GameAssets::Of(run.engine()).Progress()->currentLevel, 7) << "the broken level's button did not click";
    ASSERT_TRUE(run.Tap("Level 2"));
    ASSERT_TRUE(run.Reach("VehicleSelection"));
    EXPECT_EQ(GameAssets::Of(run.engine()).Progress()->currentLevel, 1);
}

TEST_F(MenuScenesTest, TheGarageHoldsTheTenCarsInNumberOrderInTheModesSkin) {
    // Mode and unlocked count are set before the load, because the garage picks its skin and its
    // starting car as the scene comes up.
    Progress().currentGameMode = GameSetting::future;
    Progress().unLockedGameModes = 2;
    run.engine().Scenes().LoadScene("VehicleSelection");
    ASSERT_TRUE(run.Reach("VehicleSelection"));
    run.engine().RunFrames(2);
    auto* garage = VehicleSelection::instance.Get();
    ASSERT_NE(garage, nullptr);
    const CarCatalog& cars = ShippedCars();
    // Fatal on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(garage->vehicles.size(), cars.cars.size());
    for (std::size_t i = 0; i < cars.cars.size(); ++i) {
        const auto* car = garage->vehicles[i]->GetComponent<GarageVehicleTemplate>();
        ASSERT_NE(car, nullptr);
        // A car's id is its position in the catalogue, so the garage must keep the catalogue's
        // order.
        EXPECT_EQ(car->vehicleId, static_cast<int>(i));
        EXPECT_EQ(car->vehicleGameMode, cars.cars[i].mode) << i;
        EXPECT_EQ(car->purchasePrice, cars.cars[i].price) << i;
    }
    // Coming in with the future mode selects that mode's own starting car.
    EXPECT_EQ(Progress().currentVehicle, Progress().thirdModeInitVehicle);
    const auto* skin = FindObjectOfType<UpdateGarage>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->nextButton->sprite, skin->futureAsset->nextBtnNormal);
    for (std::size_t i = 0; i < skin->statsIcons.size(); ++i) {
        EXPECT_EQ(skin->statsIcons[i]->sprite, skin->futureAsset->statsIcons[i]) << i;
        EXPECT_EQ(skin->statsBarFilled[i]->sprite, skin->futureAsset->sliderfilled) << i;
    }
    // Guards the checks above: if both skins shared this sprite, a garage that never changed its
    // skin would pass.
    EXPECT_NE(skin->futureAsset->nextBtnNormal, skin->presentAsset->nextBtnNormal);
}

TEST_F(MenuScenesTest, EveryButtonOfTheMainMenuAndItsCalendarGivesPressFeedback) {
    ASSERT_TRUE(run.Tap("Daily Reward"));
    run.engine().RunFor(2.5);
    // The tap opens the chest, so its page has been through its opening before the buttons are
    // collected.
    ASSERT_TRUE(run.Tap("Tap Button"));
    run.engine().RunFor(2.5);
    std::vector<Button*> buttons;
    // Passing true takes in buttons on hidden panels as well, and each root adds to the same list.
    for (SceneObject* root : run.engine().Scenes().ActiveScene().Roots()) root->GetComponentsInChildren(buttons, true);
    // Without a lower bound, a search that found few buttons or none would let the loop pass
    // without checking much.
    ASSERT_GT(buttons.size(), 7u + 10u) << "the menu's own and the calendar's day cards";
    for (Button* button : buttons) {
        EXPECT_NE(button->Object().GetComponent<BtnScaleEffect>(), nullptr) << button->Name();
    }
    // Held down, a button shrinks a little, and comes back once the finger slides off.
    const auto shown = std::ranges::find_if(buttons, [](Button* b) { return b->Object().ActiveInHierarchy(); });
    // The list holds hidden buttons too, so the press below needs one that is really on screen.
    ASSERT_NE(shown, buttons.end());
    SceneObject& held = (*shown)->Object();
    // A copy taken before the press, which the sizes below are measured against.
    const glm::vec3 size = held.LocalScale();
    held.GetComponent<BtnScaleEffect>()->OnPointerDown({});
    run.engine().RunFor(0.5);
    // Half a second into the press the width must lie between 85 and 95 percent of its resting
    // size: a visible shrink, but a small one.
    EXPECT_LT(held.LocalScale().x, size.x * 0.95f) << held.Name();
    EXPECT_GT(held.LocalScale().x, size.x * 0.85f) << held.Name();
    held.GetComponent<BtnScaleEffect>()->OnPointerExit({});
    run.engine().RunFor(0.5);
    EXPECT_NEAR(held.LocalScale().x, size.x, 1e-3f) << held.Name();
}

TEST_F(MenuScenesTest, TheCalendarEntryShowsReadyUntilTheFirstLaunchsRewardIsClaimed) {
    EXPECT_TRUE(Shown("Reward Ready"));
    ASSERT_TRUE(run.Tap("Daily Reward"));
    EXPECT_TRUE(Shown("Chest Page"));
    ASSERT_TRUE(run.Tap("Tap Button"));
    run.engine().RunFor(0.3);
    // The reward is in the wallet 0.3 s after the tap, while the chest is still open, so closing
    // the page is not what pays it.
    EXPECT_EQ(Progress().playerWallet, 1000);
    ASSERT_TRUE(run.Tap("Close"));
    EXPECT_TRUE(Shown("Calendar Page")) << "closing the chest goes back to the calendar";
    EXPECT_FALSE(Shown("Chest Page"));
    ASSERT_TRUE(run.Tap("Back"));
    // Checked before the ready sign, so that its absence on the next line is not just the main
    // panel being hidden.
    EXPECT_TRUE(Shown("Main Panel"));
    EXPECT_FALSE(Shown("Reward Ready"));
}

}  // namespace
}  // namespace stuntway::game
