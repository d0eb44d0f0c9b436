#pragma once
// The component on every drivable car of the gameplay scene: names the car model, turns the
// engine on at the start signal, deals collision damage through the game manager and drives
// the car's visual extras.
#include <vector>

#include "core/PlayerVehicleIdentity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace stuntway {
class CarController;
class Rigidbody;
}  // namespace stuntway

namespace stuntway::game {

class PlayerData : public Component, public PlayerVehicleIdentity {
public:
    /// Collisions faster than this (km/h) cost health.
    static constexpr float kDamageSpeedKmh = 20.0f;
    static constexpr float kCollisionDamage = 15.0f;
    /// Seconds of scaled time before collision damage is armed again.
    static constexpr float kDamageRearmSeconds = 1.2f;
    /// Body speed (m/s) above which the speed and exhaust effects show.
    static constexpr float kEffectsSpeed = 16.0f;

    /// The car model's number, as in the garage and DataManager::currentVehicle.
    int vehicleId = 0;
    /// Shown only during a jump sequence; optional.
    Ref<SceneObject> trails;
    Ref<SceneObject> speedEffect;
    std::vector<Ref<SceneObject>> exhaustEffects;
    /// Extra parts shown only during a jump sequence.
    std::vector<Ref<SceneObject>> vehicleComponents;

    int VehicleId() const override { return vehicleId; }

    void TurnOnCar();
    void TurnOffCar();
    void JumpFxStartEvent();
    void JumpFxStopEvent();
    void ExhaustAndSpeedVFX();
    /// Arms collision damage again after kDamageRearmSeconds.
    Routine ResetFlagDelay();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
    void OnFrame() override { ExhaustAndSpeedVFX(); }
    void OnCollisionStay(Collision& collision) override;

private:
    void ShowJumpParts(bool show);
    float BodySpeed() const;

    bool collisionFlag = true;
    Ref<Rigidbody> myRigigbody;
    Ref<CarController> carController;
    Subscription jumpStartSubscription_;
    Subscription jumpStopSubscription_;
    Subscription gameStartSubscription_;
};

}  // namespace stuntway::game
