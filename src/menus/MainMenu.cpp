/*
 * Runs the main menu: scene changes go through the loading screen, panels switch as a group, and
 * web pages and quitting are handed to the platform helpers. OnCreate fetches the audio manager
 * and loading screen that later methods use, each tested first, so without them music, clicks and
 * scene changes are skipped. The development wipe is timed in OnFrame and carried out by
 * WipeStoredSettings.
 */
#include "menus/MainMenu.h"

#include "core/LoadingScreen.h"
#include "core/SceneNames.h"
#include "menus/MenuPlatform.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

namespace stuntway::game {

void MainMenu::OnCreate() {
    Time::SetScale(1.0f);
    _audioManager = AudioManager::Instance;
    _loadingScreen = LoadingScreen::Instance();
}

void MainMenu::OnFirstFrame() {
    if (_audioManager && soundAssets) _audioManager->PlayMusic(soundAssets->mainMenu, true);
    if (AdsManager* ads = AdsManager::instance.Get()) ads->HideBannerRectangular();
}

void MainMenu::OnFrame() {
    if (!developmentAids || !Input::Main().Held(Key::D)) {
        // Letting go of D, even for one frame, restarts the count and also re-arms a hold that has
        // already wiped.
        _wipeHeld = 0.0f;
        return;
    }
    if (_wipeHeld < 0.0f) return;  // one wipe per hold
    // Unscaled time keeps the hold in real seconds. With frames of 0.25 s the second frame reaches
    // 0.5 and wipes; the count then turns negative until release.
    _wipeHeld += Time::UnscaledDelta();
    if (_wipeHeld < kWipeHoldSeconds) return;
    _wipeHeld = -1.0f;
    WipeStoredSettings();
}

void MainMenu::WipeStoredSettings() {
    StoredSettings& settings = StoredSettings::Main();
    // Settings kept only in memory have no file to lose; a file is copied before it is emptied.
    if (!settings.File().empty()) {
        const KeptAside kept = settings.KeepCopy("wiped");
        if (!kept.Kept()) {
            // Returning here leaves every setting in place, since DeleteAll runs only after the
            // copy is kept.
            Log().error("MainMenu: development wipe refused: the stored settings {}", kept.Describe());
            return;
        }
        Log().warn("MainMenu: development wipe of every stored setting; they are {}", kept.Describe());
    } else {
        Log().warn("MainMenu: development wipe of every stored setting");
    }
    settings.DeleteAll();
}

void MainMenu::PlayGame() {
    LoadScene(scenes::kModeSelection);
}

void MainMenu::LoadScene(std::string_view sceneName) {
    if (_loadingScreen) _loadingScreen->LoadScene(sceneName);
}

// Passing null, or an object outside the list, hides every panel.
void MainMenu::OpenPanel(const SceneObject* obj) {
    for (const Ref<SceneObject>& panel : mainMenuPanels) {
        if (panel) panel->SetActive(panel.Get() == obj);
    }
}

void MainMenu::ChangePlayerController(int index) {
    database->currentController = index;
}

void MainMenu::OpenRateUs() {
    OpenWebPage("MainMenu", rateUsAddress);
}

void MainMenu::OpenMoreGames() {
    OpenWebPage("MainMenu", moreGamesAddress);
}

void MainMenu::QuitGame() {
    QuitApplication("MainMenu");
}

void MainMenu::ClickSound() {
    if (_audioManager && soundAssets) _audioManager->PlaySFX(soundAssets->buttonPress);
}

}  // namespace stuntway::game
