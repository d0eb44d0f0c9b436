/*
 * Drives the car's speed particles through two separate switches. Game events set whether the
 * particle object is active at all, while each frame's speed check plays or stops its particle
 * system. The subscriptions live from activation to deactivation, and the two component references
 * are looked up once, on the first frame.
 */
#include "track/VehicleSpeed.h"

#include "core/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {

void VehicleSpeed::OnActivate() {
    jumpStartSubscription_ = TriggerJumpFx::JumpFxStart.Subscribe([this] { DisableParticels(); });
    jumpStopSubscription_ = TriggerJumpFx::JumpFxStop.Subscribe([this] { EnableParticles(); });
    gameOverSubscription_ = GameManager::GameOverEvent.Subscribe([this] { DisableParticels(); });
    levelCompleteSubscription_ = GameManager::LevelCompleteEvent.Subscribe([this] { DisableParticels(); });
}

void VehicleSpeed::OnDeactivate() {
    jumpStartSubscription_.Release();
    jumpStopSubscription_.Release();
    gameOverSubscription_.Release();
    levelCompleteSubscription_.Release();
}

void VehicleSpeed::OnFirstFrame() {
    _particleComp = speedPrefab ? speedPrefab->GetComponent<ParticleSystem>() : nullptr;
    _vehicle = Object().GetComponent<CarController>();
}

void VehicleSpeed::OnFrame() {
    // Either reference is empty when no prefab is set or the car has no controller; the frame then
    // does nothing.
    if (!_vehicle || !_particleComp) return;
    // A speed of exactly 60 km/h counts as slow. The IsPlaying checks make Play and Stop run on a
    // change only.
    if (_vehicle->SpeedKmh() > kParticleSpeedKmh) {
        if (!_particleComp->IsPlaying()) _particleComp->Play();
    } else if (_particleComp->IsPlaying()) {
        _particleComp->Stop();
    }
}

void VehicleSpeed::EnableParticles() {
    if (speedPrefab) speedPrefab->SetActive(true);
}

void VehicleSpeed::DisableParticels() {
    if (speedPrefab) speedPrefab->SetActive(false);
}

}  // namespace stuntway::game
