/*
 * Prepares the level panel of the current mode from the shared progress and passes the player's
 * choice on to the next scene. Activation picks the panel whose mode matches, asks for that mode's
 * highest open index and marks the slots up to it. A slot's video unlock calls the same
 * initialisation again, so the marking has to work on slots that were marked before. Scene changes
 * go through the loading screen, and a level choice is stored before the change is requested.
 */
#include "menus/LevelSelection.h"

#include <algorithm>

#include "core/LoadingScreen.h"
#include "core/SceneNames.h"
#include "menus/LevelSlotTemplate.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "services/AudioManager.h"

namespace stuntway::game {

namespace {
void LoadThroughLoadingScreen(std::string_view scene) {
    // Without a loading screen the request is dropped and the current scene stays.
    if (auto* screen = LoadingScreen::Instance()) screen->LoadScene(scene);
}
}  // namespace

int OpenLevelIndex(const DataManager& database, GameSetting mode) {
    switch (mode) {
        case GameSetting::present:
            return database.unLockedLevels_Modern;
        case GameSetting::PostApocalyptic:
            return database.unLockedLevels_Retro;
        case GameSetting::future:
            return database.unLockedLevels_Futuristic;
    }
    return -1;
}

void LevelSelection::OnCreate() {
    Time::SetScale(1.0f);
    instance = Self<LevelSelection>();
}

void LevelSelection::OnFirstFrame() {
    Log().info("database.unLockedLevels_Modern: {}", database->unLockedLevels_Modern);
}

void LevelSelection::OnActivate() {
    InitializeLevelSelection();
}

void LevelSelection::InitializeLevelSelection() {
    const GameSetting mode = database->currentGameMode;
    // An unknown mode leaves the panels as they are.
    if (!IsKnownMode(mode)) return;
    const int m = static_cast<int>(mode);
    for (GameModeLevelData& panel : levelPanelsData) {
        const bool chosen = panel.gameModeForThisPanel == mode;
        if (panel.gameModePanel) panel.gameModePanel->SetActive(chosen);
        // A chosen panel is shown even while its mode is still closed, but its slots are not
        // marked: with `unLockedGameModes` at 0, a mode numbered 1 stops here.
        if (!chosen || database->unLockedGameModes < m) continue;
        if (mode == GameSetting::present) {
            Log().info(
                "{}{}",
                database->unLockedGameModes == 0 ? "LEVELS TO UNLOCKED: " : "LEVELS TO UNLOCKED_Below: ",
                database->unLockedLevels_Modern);
        }
        UpdateLevels(panel, OpenLevelIndex(*database, mode));
        return;
    }
}

void LevelSelection::UpdateLevels(GameModeLevelData& chosenLevelData, int levelsToUnLock) {
    std::vector<LevelSlot>& slots = chosenLevelData.levelsContainer;
    if (slots.empty()) return;
    // An index past the panel's slots lies outside the data: the panel shows itself all open.
    const int last = static_cast<int>(slots.size()) - 1;
    if (levelsToUnLock > last) {
        Log().warn("LevelSelection: open level {} of {} is past its {} slots; all are shown open",
                   levelsToUnLock, chosenLevelData.name, slots.size());
    }
    // With five slots and an index of 2, slots 0 to 2 open and slot 3 gets the video offer. An
    // index of 7 is cut to 4, which opens all five and leaves no next slot.
    const int k = std::min(levelsToUnLock, last);
    for (int i = 0; i <= k; ++i) {
        LevelSlot& slot = slots[static_cast<std::size_t>(i)];
        // Slots below the newest are switched off explicitly, because after a video unlock the
        // highlight has to leave the slot that held it before.
        if (slot.glowEffect) slot.glowEffect->SetActive(i == k);
        if (!slot.levelObj) continue;
        slot.levelObj->isLocked = false;
        slot.levelObj->LevelSlotUpdate();
    }
    if (k + 1 <= last) {
        if (LevelSlotTemplate* next = slots[static_cast<std::size_t>(k + 1)].levelObj.Get()) {
            // The flag alone does not bring up the video button; the slot's own update also
            // requires it to be locked and not unavailable.
            next->isWatchVideo = true;
            next->LevelSlotUpdate();
        }
    }
}

void LevelSelection::LevelButton(int i) {
    // The stored level is zero-based: button 1 stores 0 and button 8 stores 7.
    database->currentLevel = i - 1;
    LoadThroughLoadingScreen(scenes::kVehicleSelection);
}

void LevelSelection::GoBack() {
    LoadThroughLoadingScreen(scenes::kModeSelection);
}

void LevelSelection::ClipSound() {
    if (AudioManager::Instance && soundAssets) AudioManager::Instance->PlaySFX(soundAssets->buttonPress);
}

}  // namespace stuntway::game
