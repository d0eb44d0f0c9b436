/*
 * Runs a gameplay scene's level from set-up to result. On the first frame it activates the level
 * that the shared database names, then places the car at the spawn position held by GameManager.
 * After that it reacts to GameManager's events: a fall puts the car back, a failure hides the
 * level, and a completion hides it and may advance the database and save. The event subscriptions
 * last only while the component is active.
 */
#include "track/LevelManager.h"

#include <random>

#include <spdlog/fmt/fmt.h>

#include "core/GameManager.h"
#include "core/ProgressLimits.h"
#include "core/PlayerTrackRun.h"
#include "core/SaveManager.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunSeed.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "services/Analytics.h"
#include "track/AiCarChooser.h"
#include "track/LevelHud.h"

namespace stuntway::game {

void LevelManager::OnCreate() {
    instance = Self<LevelManager>();
}

void LevelManager::OnActivate() {
    completeSubscription_ = GameManager::LevelCompleteEvent.Subscribe([this] { LevelComplete(); });
    failedSubscription_ = GameManager::GameOverEvent.Subscribe([this] { LevelFailed(); });
    droppedSubscription_ = GameManager::PlayerHasDropped.Subscribe([this] {
        TraceEvent("Respawn", {"Checkpoint"});
        SpawnPlayerAtPosition();
    });
}

void LevelManager::OnDeactivate() {
    completeSubscription_.Release();
    failedSubscription_.Release();
    droppedSubscription_.Release();
}

void LevelManager::OnFirstFrame() {
    _saveManager = SaveManager::Instance();
    // Cleared at each scene start, so that a mode announced earlier is not announced again;
    // LevelComplete sets it.
    database->newModeUnlocked = false;
    DecideLevelToActivate();
    LogLevelEvent("Start");
}

// Hides the roots of the other modes but leaves their level objects as they are; only the current
// mode's levels are switched one by one. An empty entry is skipped and still counts as an index,
// so later levels keep their numbers.
void LevelManager::DecideLevelToActivate() {
    for (LevelTemplate& mode : modeData) {
        const bool current = mode.gameSetting == database->currentGameMode;
        if (mode.settingObject) mode.settingObject->SetActive(current);
        if (!current) continue;
        for (std::size_t j = 0; j < mode.levelObjects.size(); ++j) {
            SceneObject* level = mode.levelObjects[j].Get();
            if (!level) continue;
            if (static_cast<int>(j) == database->currentLevel) {
                // Set before ChooseAiCar, which does nothing without an active level.
                activeLevel = level;
                level->SetActive(true);
                ChooseAiCar(mode.gameSetting);
                // A level without a start point of its own leaves the earlier spawn position in
                // force.
                if (j < mode.LevelStartingPositon.size() && GameManager::Instance) {
                    GameManager::Instance->spawnPosition = mode.LevelStartingPositon[j];
                }
            } else {
                level->SetActive(false);
            }
        }
        // Comes after the loop, which sets the spawn position this reads.
        SpawnPlayerAtPosition();
    }
    PaintAiCar();
    if (SceneObject* aiCar = SceneObject::Find("AI Vehicle")) {
        if (SceneObject* wheels = aiCar->FindChild("Wheels")) AICarWheels = wheels;
    }
    if (auto* hud = FindObjectOfType<LevelHud>()) hud->SetStartAnimation(SceneObject::Find("321GOAnimation"));
}

// In the present mode the chooser sits on the level object itself. The other two modes share one
// on this manager's object, which is therefore handed the level.
void LevelManager::ChooseAiCar(GameSetting mode) {
    if (!activeLevel) return;
    // The AI traffic comes as a component of its own; a level without it has no AI car.
    if (mode == GameSetting::present) {
        if (auto* chooser = activeLevel->GetComponent<AiCarChooser>()) chooser->SetRandomModernAICar();
        return;
    }
    auto* chooser = Object().GetComponent<AiCarChooser>();
    if (!chooser) return;
    if (mode == GameSetting::PostApocalyptic) chooser->setRetroAICar(*activeLevel);
    if (mode == GameSetting::future) chooser->setFutureAICar(*activeLevel);
}

void LevelManager::PaintAiCar() {
    // Static, so it is seeded once and later levels continue the sequence instead of repeating the
    // first colour.
    static std::mt19937 random{RunSeed()};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float r = unit(random);
    const float g = unit(random);
    const float b = unit(random);
    if (AICarColor) AICarColor->SetColor({r, g, b, 1.0f});
    // Written at info level: an error line on every level start would read as a fault.
    Log().error("AI color");
}

void LevelManager::SpawnPlayerAtPosition() {
    GameManager* manager = GameManager::Instance.Get();
    SceneObject* car = manager ? manager->GiveMeActivePlayer() : nullptr;
    if (!car) {
        Log().error("LevelManager: no player car matches car number {}", database->currentVehicle);
        return;
    }
    if (auto* body = car->GetComponent<Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        // A car that tumbled off the track must not go on spinning where it is put back.
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // Upright is the fallback: a spawn position, if there is one, replaces this rotation below.
    // Without one the car stays where it is.
    car->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto camera = manager->carCamera.As<ChaseCamera>())
        camera->SetTarget(car->GetComponent<CarController>());
    if (SceneObject* spawn = manager->spawnPosition.Get())
        car->SetPositionAndRotation(spawn->Position(), spawn->Rotation());
    // Activated last, so the car appears already in place; this also brings back a car that
    // LevelComplete hid.
    car->SetActive(true);
}

void LevelManager::LevelComplete() {
    // Logged before the level advances, so that the event names the level just finished.
    LogLevelEvent("Complete");
    if (activeLevel) activeLevel->SetActive(false);
    if (GameManager::Instance) {
        if (SceneObject* car = GameManager::Instance->GiveMeActivePlayer()) car->SetActive(false);
    }
    // The player's own track stands in for a level of the mode: it opens nothing.
    if (PlayerTrackRun::Live()) return;
    if (!OpenLevelField(*database, database->currentGameMode)) return;
    // With a maxLevelCount of 10, finishing at 9 advances to 10 and saves; finishing at 10 stays
    // there and shows the message.
    if (database->currentLevel < database->maxLevelCount) {
        ++database->currentLevel;
        // A replay still opens one more level, but never past the mode's last one.
        RaiseOpenLevel(*database, database->currentGameMode);
        if (_saveManager) _saveManager->SaveProgress();
    } else if (auto* hud = FindObjectOfType<LevelHud>()) {
        hud->ShowLastLevelMessage();
    }
    // Only a completion that really opened a mode announces one: the last mode opens nothing.
    if (database->currentLevel == database->maxLevelCount - 4 && RaiseOpenGameModes(*database)) {
        database->newModeUnlocked = true;
        if (_saveManager) _saveManager->SaveProgress();
    }
}

void LevelManager::LevelFailed() {
    if (activeLevel) activeLevel->SetActive(false);
    LogLevelEvent("Fail");
}

// Levels count from 0 in the database and from 1 in the event name, so index 6 is written as 7.
std::string LevelManager::LevelEventName(GameSetting mode, int levelIndex, std::string_view what) {
    return fmt::format("Game_Mode_{}_Level_{}_No_{}", ModeNumber(mode), what, levelIndex + 1);
}

void LevelManager::LogLevelEvent(std::string_view what) const {
    GameAnalytics().LogEvent(LevelEventName(database->currentGameMode, database->currentLevel, what));
}

}  // namespace stuntway::game
