/*
 * Drives the main menu and its settings page by direct calls on a headless engine, then checks the
 * progress asset, the audio player, the stored settings and the active scene. The helpers hand the
 * fixture's one `database` to the menu and the page, so a choice made through one can be read back
 * through the other. Settings pages are built hidden and shown by the test, because showing the
 * page is what brings its sliders and markers up to date. The wipe tests also change the static
 * MainMenu::developmentAids and turn it off again for the tests that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menus/MainMenu.h"
#include "menus/MenuFixture.h"
#include "menus/SettingsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/StoredSettings.h"
#include "platform/system/DesktopApp.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Slider.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

class MainMenuTest : public test::MenuFixture {
protected:
    MainMenu& MakeMenu(int panels) {
        auto& menu = Make("Main Menu").AddComponent<MainMenu>();
        menu.database = database;
        menu.soundAssets = sounds;
        for (int i = 0; i < panels; ++i) menu.mainMenuPanels.push_back(&Make("Panel", &menu.Object()));
        return menu;
    }

    // A settings page, hidden as the scene has it, with a marker under each controller button.
    SettingsPanel& MakeSettings(int controllers) {
        SceneObject& page = Make("Settings");
        // Hidden before the component is added, so the page is first shown only once its database,
        // sliders and buttons are in place.
        page.SetActive(false);
        auto& settings = page.AddComponent<SettingsPanel>();
        settings.database = database;
        settings.sfxSlider = &Make("Sfx", &page).AddComponent<Slider>();
        settings.musicSlider = &Make("Music", &page).AddComponent<Slider>();
        // The listeners outlive this function, so they hold their own copy of this Ref instead of
        // capturing a local by reference.
        Ref<SettingsPanel> self = &settings;
        settings.sfxSlider->onValueChanged.AddPersistentListener([self](float) { self->OnSfxChange(); });
        settings.musicSlider->onValueChanged.AddPersistentListener([self](float) { self->OnMusicChange(); });
        // The position in Controllers is the controller's index, and the marker has to be the
        // button's first child because Markers() reads Child(0).
        for (int i = 0; i < controllers; ++i) {
            SceneObject& button = Make("Controller", &page);
            Make("Marker", &button);
            settings.Controllers.push_back(&button);
        }
        return settings;
    }

    // Reads each marker's own flag, whatever the state of its parents. With four buttons and
    // controller 2 chosen the result is {false, false, true, false}.
    static std::vector<bool> Markers(const SettingsPanel& settings) {
        std::vector<bool> shown;
        for (const auto& button : settings.Controllers) shown.push_back(button->Child(0)->ActiveSelf());
        return shown;
    }
};

TEST_F(MainMenuTest, OpenPanelShowsOnlyTheMatchingPanelAndAnOutsiderHidesThemAll) {
    MainMenu& menu = MakeMenu(3);
    menu.OpenPanel(menu.mainMenuPanels[1].Get());
    EXPECT_FALSE(menu.mainMenuPanels[0]->ActiveSelf());
    EXPECT_TRUE(menu.mainMenuPanels[1]->ActiveSelf());
    EXPECT_FALSE(menu.mainMenuPanels[2]->ActiveSelf());

    SceneObject& outsider = Make("Outsider");
    menu.OpenPanel(&outsider);
    for (const auto& panel : menu.mainMenuPanels) EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(outsider.ActiveSelf()) << "an object outside the list is not touched";
    // Null equals no panel, so it counts as one more outsider: the call must be accepted and leave
    // every panel hidden.
    menu.OpenPanel(nullptr);
    for (const auto& panel : menu.mainMenuPanels) EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(MainMenuTest, PlayLoadsModeSelectionBehindTheLoadingScreen) {
    MainMenu& menu = MakeMenu(1);
    // Gives the menu its first frame before Play is pressed.
    RunFrames(1);
    menu.PlayGame();
    EXPECT_TRUE(Reached("ModeSelection"));
}

TEST_F(MainMenuTest, TheMarkersFollowTheControllerWhenThePageIsNextShown) {
    MainMenu& menu = MakeMenu(1);
    SettingsPanel& settings = MakeSettings(4);
    // The page is still hidden here. The menu only writes the index to the database, and the
    // markers catch up when the page is shown.
    menu.ChangePlayerController(2);
    EXPECT_EQ(database->currentController, 2);
    settings.Object().SetActive(true);
    EXPECT_EQ(Markers(settings), (std::vector<bool>{false, false, true, false}));

    // Unlike the menu's method, the page's own one moves the marker at once, without the page
    // being shown again.
    settings.SwitchControllsValue(0);
    EXPECT_EQ(Markers(settings), (std::vector<bool>{true, false, false, false}));
    menu.ChangePlayerController(3);
    EXPECT_EQ(Markers(settings), (std::vector<bool>{true, false, false, false}))
        << "the menu leaves the markers";
}

TEST_F(MainMenuTest, AControllerIndexOutOfRangeIsStoredAndMarksNoButton) {
    SettingsPanel& settings = MakeSettings(4);
    settings.Object().SetActive(true);
    // Four buttons take the indexes 0 to 3, so these are the nearest values outside at either end.
    // They are stored as given, not clamped, and every marker goes off.
    for (int index : {4, -1}) {
        settings.SwitchControllsValue(index);
        EXPECT_EQ(database->currentController, index);
        EXPECT_EQ(Markers(settings), (std::vector<bool>{false, false, false, false})) << index;
    }
}

TEST_F(MainMenuTest, SlidersStartAtTheDefaultVolumesWithNothingStored) {
    SettingsPanel& settings = MakeSettings(1);
    settings.Object().SetActive(true);
    // The two defaults differ, so sliders wired to each other's volume would fail here.
    EXPECT_FLOAT_EQ(settings.sfxSlider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(settings.musicSlider->Value(), 0.5f);
}

TEST_F(MainMenuTest, MovingASliderSetsAndStoresTheVolumeAndTheNextPageShowsIt) {
    SettingsPanel& settings = MakeSettings(1);
    settings.Object().SetActive(true);
    // SetValue fires onValueChanged, and the listeners from MakeSettings pass the change on to the
    // page and from there to the AudioManager.
    settings.musicSlider->SetValue(0.2f);
    settings.sfxSlider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(AudioManager::Instance->SavedMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioManager::Instance->SavedSfxVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioManager::Instance->ActiveMusicSource()->Volume(), 0.2f) << "heard at once";
    EXPECT_FLOAT_EQ(AudioManager::Instance->SfxSource()->Volume(), 0.7f) << "heard at once";

    settings.Object().SetActive(false);
    // Moves the slider without telling the listeners, so it stands at 0.9 while 0.2 stays stored.
    // Only a fresh read when the page is shown can bring 0.2 back.
    settings.musicSlider->SetValueWithoutNotify(0.9f);
    settings.Object().SetActive(true);
    EXPECT_FLOAT_EQ(settings.musicSlider->Value(), 0.2f) << "the page shows the stored volume again";
}

TEST_F(MainMenuTest, RateUsAndMoreGamesOpenTheirPagesAndQuitEndsTheGame) {
    SystemParts parts = MakeDesktopSystem(engine().Queue(), {.dataDir = dataDir.path(), .headless = true});
    auto opener = std::make_unique<RecordingUrlOpener>();
    // Taken before the opener is moved into the parts, which are then moved into the engine. The
    // pointer does not own the opener, so it is good only while the engine keeps its services.
    RecordingUrlOpener* recorded = opener.get();
    parts.urls = std::move(opener);
    auto& app = dynamic_cast<DesktopApp&>(*parts.app);
    engine().AddSystem<SystemServices>(std::move(parts));
    MainMenu& menu = MakeMenu(1);
    menu.rateUsAddress = "https://stuntway.example/store/stuntway";
    menu.moreGamesAddress = "https://stuntway.example/store";
    menu.OpenRateUs();
    menu.OpenMoreGames();
    EXPECT_EQ(recorded->Opened(), (std::vector<std::string>{menu.rateUsAddress, menu.moreGamesAddress}));
    EXPECT_FALSE(app.QuitRequested());
    menu.QuitGame();
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(MainMenuTest, TheStoredSettingsWipeNeedsTheDevelopmentAidsAndHalfASecondOfD) {
    MakeMenu(1);
    StoredSettings::Main().SetInt("Kept", 1);
    // Presses D, holds it and lets go. The extra frame lets the release be seen before the next
    // hold begins.
    auto hold = [&](double seconds) {
        engine().GetInput().FeedKey(Key::D, true);
        RunFor(seconds);
        engine().GetInput().FeedKey(Key::D, false);
        RunFrames(1);
    };
    // One second is twice the time needed, so only the switch can be what stops this wipe.
    MainMenu::developmentAids = false;
    hold(1.0);
    EXPECT_TRUE(StoredSettings::Main().HasKey("Kept")) << "no wipe without --dev";
    MainMenu::developmentAids = true;
    // 0.4 s and 0.6 s lie on either side of the half second, far enough away that a frame more or
    // less does not matter.
    hold(0.4);
    EXPECT_TRUE(StoredSettings::Main().HasKey("Kept")) << "a steering tap is no wipe";
    hold(0.6);
    EXPECT_FALSE(StoredSettings::Main().HasKey("Kept"));
    MainMenu::developmentAids = false;
}

TEST_F(MainMenuTest, TheWipeKeepsACopyOfTheSettingsFileFirstAndIsRefusedWithoutOne) {
    namespace fs = std::filesystem;
    testing::TempDir root;
    // A folder below the temporary one, so the test can delete and remake it while `root` stays in
    // place.
    const fs::path folder = root.path() / "data";
    StoredSettings& settings = StoredSettings::Main();
    settings.Open(folder / "settings.json");
    settings.SetString("SAVED_DATA_PREF", R"({"walletAmount":4000})");
    ASSERT_TRUE(settings.Save());
    MakeMenu(1);
    MainMenu::developmentAids = true;
    auto holdD = [&] {
        engine().GetInput().FeedKey(Key::D, true);
        RunFor(0.6);
        engine().GetInput().FeedKey(Key::D, false);
        RunFrames(1);
    };
    // No folder for the copy: nothing can be kept, so nothing is wiped.
    fs::remove_all(folder);
    holdD();
    EXPECT_TRUE(settings.HasKey("SAVED_DATA_PREF")) << "no copy, no wipe";
    // Deleting the folder took settings.json with it, so what the copy holds must come from the
    // values still in memory.
    fs::create_directories(folder);
    holdD();
    MainMenu::developmentAids = false;
    EXPECT_FALSE(settings.HasKey("SAVED_DATA_PREF"));
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("settings.json.wiped-")) copies.push_back(entry.path());
    }
    // Exactly one copy: the refused attempt left none behind, and the wipe that went through made
    // a single one.
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0]);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto values = StoredSettings::Parse(text);
    ASSERT_TRUE(values) << "the copy is a settings file the player can put back";
    EXPECT_EQ(std::get<std::string>(values->at("SAVED_DATA_PREF")), R"({"walletAmount":4000})");
    // Turns the shared store away from the file in the temporary folder before `root` goes out of
    // scope.
    settings.Open({});
}

TEST_F(MainMenuTest, FirstFrameHidesTheRectangleBannerWhenAnAdvertisingControllerExists) {
    MakeAdverts(true);
    // Checked before the menu exists, so the banner being hidden later is the menu's doing and not
    // an advert that never loaded.
    ASSERT_TRUE(network.Banner(AdPosition::BottomLeft)->Visible());
    MakeMenu(1);
    RunFrames(2);
    EXPECT_FALSE(network.Banner(AdPosition::BottomLeft)->Visible());
    EXPECT_TRUE(network.Banner(AdPosition::Top)->Visible()) << "the top banner stays";
}

}  // namespace
}  // namespace stuntway::game
