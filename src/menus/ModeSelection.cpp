/*
 * Sets the three mode buttons from the number of open modes each time the screen is activated, and
 * turns a press into a stored mode and a scene change. The helpers accept an unset button, so a
 * scene may leave one out. The present mode stays clickable whatever the progress says.
 */
#include "menus/ModeSelection.h"

#include "core/LoadingScreen.h"
#include "core/SceneNames.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"

namespace stuntway::game {

namespace {

void SetClickable(const Ref<Button>& button, bool clickable) {
    if (button) button->SetInteractable(clickable);
}

void ShowMarker(const Ref<Button>& button, std::size_t marker, bool shown) {
    if (!button) return;
    // A button without a child at this position is left alone.
    if (SceneObject* child = button->Object().Child(marker)) child->SetActive(shown);
}

void ShowOpen(const Ref<Button>& button) {
    ShowMarker(button, 0, true);
}

void HideLock(const Ref<Button>& button) {
    ShowMarker(button, 1, false);
}

}  // namespace

void ModeSelection::OnCreate() {
    Time::SetScale(1.0f);
    _loadingScreen = LoadingScreen::Instance();
    _audioManager = AudioManager::Instance;
}

void ModeSelection::OnActivate() {
    UnLockGameModes();
}

void ModeSelection::UnLockGameModes() {
    // The value is the number of the highest open mode, not a count: 0 opens present alone, 1 adds
    // the post-apocalyptic mode and 2 adds the future one.
    const int open = database->unLockedGameModes;
    SetClickable(present, true);
    if (open == 2) {
        HideLock(present);
        SetClickable(PostApocalyptic, true);
        HideLock(PostApocalyptic);
        SetClickable(future, true);
        ShowOpen(future);
        HideLock(future);
    } else if (open == 1) {
        HideLock(present);
        SetClickable(PostApocalyptic, true);
        ShowOpen(PostApocalyptic);
        HideLock(PostApocalyptic);
        // A closed mode only stops being clickable; its lock marker is not touched and shows as
        // the scene set it.
        SetClickable(future, false);
    } else {
        // Any value other than 1 or 2 lands here and leaves just the present mode clickable.
        ShowOpen(present);
        HideLock(present);
        SetClickable(PostApocalyptic, false);
        SetClickable(future, false);
    }
    if (open == 2) {
        ShowOpen(PostApocalyptic);
        ShowOpen(present);
        ShowOpen(future);
    }
}

void ModeSelection::PresentMode() {
    // The mode is stored before the scene change because level selection reads it on activation to
    // choose its panel.
    database->currentGameMode = GameSetting::present;
    SwitchLevel();
}

void ModeSelection::PostApocalypticMode() {
    database->currentGameMode = GameSetting::PostApocalyptic;
    SwitchLevel();
}

void ModeSelection::FutureMode() {
    database->currentGameMode = GameSetting::future;
    SwitchLevel();
}

void ModeSelection::SwitchLevel() {
    LoadLevel(scenes::kLevelSelection);
}

void ModeSelection::LoadLevel(std::string_view levelName) {
    if (_loadingScreen) _loadingScreen->LoadScene(levelName);
}

void ModeSelection::ClickSound() {
    if (_audioManager && soundAssets) _audioManager->PlaySFX(soundAssets->buttonPress);
}

}  // namespace stuntway::game
