/*
 * Moves progress between the shared progress asset and the stored settings, with _dataContainer as
 * the record in between. Saving copies asset to record to text; loading goes the other way, with a
 * range check before anything reaches the asset. Both need database to be set and otherwise log an
 * error and change nothing. Each frame the store also looks for a write error in the settings,
 * which is how a failed save becomes visible to the player.
 */
#include "core/SaveManager.h"

#include "core/ProgressLimits.h"
#include "core/ProgressRecordJson.h"
#include "core/SaveFailureNotice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

SaveManager* SaveManager::Instance() {
    if (_instance) return _instance.Get();
    if (auto* found = FindObjectOfType<SaveManager>()) {
        _instance = found;
        return found;
    }
    SceneObject* made = PrefabRegistry::Main().Instantiate(kPrefabName);
    if (!made) return nullptr;
    // The new save store made itself the instance on creation; the prefab carries exactly one.
    _instance = made->GetComponent<SaveManager>();
    return _instance.Get();
}

void SaveManager::OnCreate() {
    // Registers itself at creation, so Instance finds it without a search; a store created later
    // takes the place of an earlier one.
    _instance = Self<SaveManager>();
    Object().MarkPersistent();
}

void SaveManager::OnFrame() {
    const std::string& why = StoredSettings::Main().WriteError();
    if (_failureShown || why.empty()) return;
    // Set before the prefab is made, so a failed instantiation is not tried again on every frame.
    _failureShown = true;
    SceneObject* made = PrefabRegistry::Main().Instantiate(SaveFailureNotice::kPrefabName);
    if (auto* notice = made ? made->GetComponent<SaveFailureNotice>() : nullptr) notice->Show(why);
}

void SaveManager::SaveProgress() {
    if (!database) {
        Log().error("SaveManager: SaveProgress without a progress asset; nothing saved");
        return;
    }
    // A new persistent field must be added here, in CopyIntoDatabase and in the JSON member table,
    // or it will not survive a save and load.
    _dataContainer = DataSaveTemplate{
        .unLockedGameModes = database->unLockedGameModes,
        .unLockedLevels_Modern = database->unLockedLevels_Modern,
        .unLockedLevels_Retro = database->unLockedLevels_Retro,
        .unLockedLevels_Futuristic = database->unLockedLevels_Futuristic,
        .vehiclesUnlocked = database->unLockedVehicles,
        .walletAmount = database->playerWallet,
        .currentPlayerController = database->currentController,
    };
    StoredSettings::Main().SetString(_saveDataString, WriteProgressRecord(_dataContainer));
}

void SaveManager::LoadProgress() {
    if (!database) {
        Log().error("SaveManager: LoadProgress without a progress asset; nothing loaded");
        return;
    }
    auto& settings = StoredSettings::Main();
    // With nothing stored, as on a first run, the asset keeps the values it already has.
    if (!settings.HasKey(_saveDataString)) return;
    const std::string text = settings.GetString(_saveDataString);
    // Reads into a copy, so text that does not parse leaves both _dataContainer and the asset
    // untouched. Members the text lacks keep the values _dataContainer held before.
    DataSaveTemplate read = _dataContainer;
    const JsonRecordRead result = ReadProgressRecord(text, read);
    if (!result.Clean()) {
        // Kept before the next save writes over it, so the player's progress can be recovered.
        const std::string kept = settings.KeepAside(_saveDataString, text).Describe();
        Log().error("progress: the saved record {}: {}; {}; {}", _saveDataString, result.Describe(), kept,
                    result.Parsed() ? "the other members were read" : "starting from the built-in values");
        if (!result.Parsed()) return;
    }
    // Must come before the copy below, because the asset takes the values over without further
    // checks.
    KeepInRange(read, *database);
    _dataContainer = std::move(read);
    CopyIntoDatabase();
}

// Overwrites just the persistent fields; others, such as currentVehicle and the maximum counts,
// stay as they are. The caller has already checked that database is set.
void SaveManager::CopyIntoDatabase() {
    database->unLockedLevels_Modern = _dataContainer.unLockedLevels_Modern;
    database->unLockedLevels_Retro = _dataContainer.unLockedLevels_Retro;
    database->unLockedLevels_Futuristic = _dataContainer.unLockedLevels_Futuristic;
    database->unLockedGameModes = _dataContainer.unLockedGameModes;
    database->currentController = _dataContainer.currentPlayerController;
    database->playerWallet = _dataContainer.walletAmount;
    database->unLockedVehicles = _dataContainer.vehiclesUnlocked;
}

}  // namespace stuntway::game
