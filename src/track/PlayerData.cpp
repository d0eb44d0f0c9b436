/*
 * Reacts to the game-wide jump and start events while the car is active: jump events show or hide
 * its extra parts, and the start signal raises its engine speed limits. Each frame the body's
 * speed switches the exhaust and speed effects. Contact at speed deals damage through the game
 * manager, with one flag shared by the collision handler and a timed routine to space the hits
 * out.
 */
#include "track/PlayerData.h"

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "track/CarSoundEffects.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {

void PlayerData::OnActivate() {
    jumpStartSubscription_ = TriggerJumpFx::JumpFxStart.Subscribe([this] { JumpFxStartEvent(); });
    jumpStopSubscription_ = TriggerJumpFx::JumpFxStop.Subscribe([this] { JumpFxStopEvent(); });
    gameStartSubscription_ = GameManager::GameStartEvent.Subscribe([this] { TurnOnCar(); });
}

// The handlers capture `this`, so they must be released before the car goes away.
void PlayerData::OnDeactivate() {
    jumpStartSubscription_.Release();
    jumpStopSubscription_.Release();
    gameStartSubscription_.Release();
}

void PlayerData::OnFirstFrame() {
    myRigigbody = Object().GetComponent<Rigidbody>();
    carController = Object().GetComponent<CarController>();
}

void PlayerData::TurnOnCar() {
    // The start signal can arrive after OnActivate but before OnFirstFrame has filled this in.
    if (!carController) carController = Object().GetComponent<CarController>();
    if (!carController) return;
    carController->SetMaxEngineRpm(8000.0f);
    carController->SetMinEngineRpm(1000.0f);
}

void PlayerData::TurnOffCar() {
    if (!carController) carController = Object().GetComponent<CarController>();
    if (!carController) return;
    carController->SetMaxEngineRpm(100.0f);
    carController->SetMinEngineRpm(10.0f);
}

void PlayerData::ShowJumpParts(bool show) {
    if (trails) trails->SetActive(show);
    for (const auto& part : vehicleComponents) {
        if (part) part->SetActive(show);
    }
}

void PlayerData::JumpFxStartEvent() {
    ShowJumpParts(true);
}
void PlayerData::JumpFxStopEvent() {
    ShowJumpParts(false);
}

float PlayerData::BodySpeed() const {
    return myRigigbody ? glm::length(myRigigbody->Velocity()) : 0.0f;
}

// The threshold is in metres per second, unlike the damage limit: 16 m/s is 57.6 km/h. A car
// without a body counts as standing still.
void PlayerData::ExhaustAndSpeedVFX() {
    if (speedEffect) speedEffect->SetActive(BodySpeed() > kEffectsSpeed);
    const bool fast = BodySpeed() > kEffectsSpeed;
    for (const auto& effect : exhaustEffects) {
        if (effect) effect->SetActive(fast);
    }
}

void PlayerData::OnCollisionStay(Collision&) {
    if (!carController || !collisionFlag || carController->SpeedKmh() <= kDamageSpeedKmh) return;
    if (!GameManager::Instance) return;
    // Contact is reported for as long as it lasts, so the flag drops before the damage starts;
    // scraping along a wall costs 15 once per 1.2 seconds, not at every report.
    collisionFlag = false;
    if (auto* sounds = Object().GetComponent<CarSoundEffects>()) sounds->Impact(carController->SpeedKmh());
    StartRoutine(GameManager::Instance->DealPlayerDamage(0.0f, kCollisionDamage));
    StartRoutine(ResetFlagDelay());
}

Routine PlayerData::ResetFlagDelay() {
    float remaining = kDamageRearmSeconds;
    do {
        remaining -= Time::Delta();
        co_await NextFrame();
    } while (remaining > 0.0f);
    // Flips the flag, so this must run only after it was cleared, and once per hit.
    collisionFlag = !collisionFlag;
}

}  // namespace stuntway::game
