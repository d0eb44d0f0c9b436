/*
 * Runs a coaster ride when a car with a path animation enters the trigger. Entry takes the camera
 * off its chase target, stills the car's body, starts the animation and schedules the end for when
 * it runs out. Until then each frame places the camera at a station and turns it to the player.
 * The end launches the car forward and gives the camera back, relying on the camera and player
 * found on the first frame.
 */
#include "track/RollerCosterTrigger.h"

#include "core/GameManager.h"
#include "platform/anim/PathAnimation.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/engine/GameTrace.h"

namespace stuntway::game {

void RollerCosterTrigger::OnFirstFrame() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    camera = manager->carCamera.As<ChaseCamera>();
    SceneObject* car = manager->GiveMeActivePlayer();
    player = car ? car->GetComponent<CarController>() : nullptr;
}

void RollerCosterTrigger::OnFrame() {
    if (!followPlayer || !camera || !player) return;
    // A ride without length keeps the camera where it is and avoids dividing by zero.
    if (rideDuration_ > 0.0f) {
        const float share = static_cast<float>(Time::Now() - rideStart_) / rideDuration_;
        const SceneObject* at = camPosition.Get();
        // The last station in the list whose start has been reached wins, so they must be listed
        // by rising `from`. With starts at 0.3 and 0.6, a share of 0.4 picks the first and 0.7 the
        // second; before 0.3 the camera stays at camPosition.
        for (const LaterStation& later : laterStations) {
            if (later.station && share >= later.from) at = later.station.Get();
        }
        if (at) camera->Object().SetPosition(at->Position());
    }
    camera->Object().LookAt(player->Object().Position());
}

PathAnimation* RollerCosterTrigger::RideOf(const Collider& other) {
    // The car's colliders sit on the car's own object (the one carrying its body) or below it.
    const Rigidbody* body = other.Object().GetComponentInParent<Rigidbody>();
    const SceneObject* car = body ? &body->Object() : other.Object().Parent();
    return car ? car->GetComponent<PathAnimation>() : nullptr;
}

void RollerCosterTrigger::OnTriggerEnter(Collider& other) {
    PathAnimation* ride = RideOf(other);
    // A car may enter with several colliders; the flag lets only the first start the ride, and as
    // ResetCamera leaves it set, later entries are ignored too.
    if (!ride || buffer) return;
    buffer = true;
    followPlayer = true;
    if (camera) {
        camera->ClearTarget();
        if (camPosition) camera->Object().SetPosition(camPosition->Position());
    }
    // The animation carries the car; its body is held still meanwhile, so that gravity and the
    // wheels do not pull it off the rails between two steps of the ride.
    if (auto* body = ride->Object().GetComponent<Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetUseGravity(false);
    }
    ride->Play();
    TraceEvent("CoasterStart");
    rideStart_ = Time::Now();
    rideDuration_ = ride->Duration();
    if (camera) camera->Object().LookAt(ride->Object().Position());
    // Holds a checked reference, since the trigger may be gone by the time the ride ends.
    CallAfter(ride->Duration(), [self = Self<RollerCosterTrigger>()] {
        if (self) self->ResetCamera();
    });
}

void RollerCosterTrigger::ResetCamera() {
    TraceEvent("CoasterEnd");
    if (player) {
        if (auto* body = player->Object().GetComponent<Rigidbody>()) {
            // Speed is cleared before the push, so the impulse alone sets it: kLaunchSpeed times
            // mass gives exactly kLaunchSpeed, whatever the car weighs.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetUseGravity(true);
            body->AddImpulse(player->Object().Forward() * (kLaunchSpeed * body->Mass()));
        }
    }
    followPlayer = false;
    if (camera) camera->SetTarget(player.Get());
}

}  // namespace stuntway::game
