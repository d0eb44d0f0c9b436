#include "track/TriggerJumpFx.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "platform/anim/SplineFollower.h"
#include "platform/anim/SplinePath.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"

namespace stuntway::game {
namespace {

bool NearlyOne(float value) {
    return std::abs(value - 1.0f) <= std::numeric_limits<float>::epsilon();
}

void PauseTimer(bool pause) {
    if (TimeManager* timer = TimeManager::Instance.Get()) {
        if (pause) {
            timer->PauseTimer();
        } else {
            timer->ResumeTimer();
        }
    }
}

}  // namespace

void TriggerJumpFx::OnFirstFrame() {
    GameManager* manager = GameManager::Instance.Get();
    SceneObject* car = manager ? manager->GiveMeActivePlayer() : nullptr;
    currentPlayer = car ? car->GetComponent<Rigidbody>() : nullptr;
}

ChaseCamera* TriggerJumpFx::Camera() const {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->carCamera.As<ChaseCamera>().Get() : nullptr;
}

SplineFollower* TriggerJumpFx::Follower() const {
    const SplinePath* path = splinePath.Get();
    return path ? path->FirstFollower() : nullptr;
}

// Only the player's own car rides: a loose glass piece or the AI car falling into the volume
// must not carry the player's car off from wherever it is.
bool TriggerJumpFx::IsPlayersCar(const Collider& other) const {
    return currentPlayer && other.Object().GetComponentInParent<Rigidbody>() == currentPlayer.Get();
}

void TriggerJumpFx::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag("AiControlled") || !IsPlayersCar(other)) return;
    playerInside_ = true;
    if (endingFx) PauseTimer(true);
    if (glm::length(currentPlayer->Velocity()) < velocityThreshold) {
        if (endingFx) StartRoutine(HoldTimerForSlowEntry());
        return;
    }
    StartRide();
}

void TriggerJumpFx::OnTriggerExit(Collider& other) {
    if (IsPlayersCar(other)) playerInside_ = false;
}

void TriggerJumpFx::StartRide() {
    ChaseCamera* camera = Camera();
    SplineFollower* follower = Follower();
    if (!camera || !follower || JumpCamPos.empty() || !JumpCamPos[0]) {
        Log().error("jump '{}' needs the chase camera, a camera station and a path with a follower", Name());
        return;
    }
    // A new ride owns the camera and the countdown: the end of an earlier one, still holding,
    // would hand them back in the middle of it.
    StopRoutine(rideEnd_);
    riding_ = true;
    TraceEvent("JumpFxStart");
    JumpFxStart.Raise();
    currentPlayer->SetVelocity(glm::vec3(0.0f));
    currentPlayer->SetUseGravity(false);
    camera->ClearTarget();
    camera->SetFieldOfView(fieldOfView);
    const SceneObject& station = *JumpCamPos[0];
    camera->Object().SetPositionAndRotation(station.Position(), station.Rotation());
    follower->percentage = 0.0f;
    follower->target = &currentPlayer->Object();
    StartRoutine(MyUpdate(transitionSpeed));
}

Routine TriggerJumpFx::MyUpdate(float speed) {
    SplineFollower* follower = Follower();
    while (follower && currentPlayer && !NearlyOne(follower->percentage)) {
        ChaseCamera* camera = Camera();
        if (camera && camFollowPlayer) camera->Object().LookAt(currentPlayer->Object().Position());
        follower->percentage += speed * Time::Delta();
        if (camera && JumpCamPos.size() > 1 && JumpCamPos[1] && follower->percentage > kSecondStationAt) {
            camera->Object().SetPosition(JumpCamPos[1]->Position());
            // Turned from its old place, the camera would film empty sky for a frame.
            if (camFollowPlayer) camera->Object().LookAt(currentPlayer->Object().Position());
        }
        co_await NextFrame();
        follower = Follower();
    }
    Release();
}

void TriggerJumpFx::Release() {
    if (currentPlayer) {
        if (endingFx) {
            currentPlayer->SetVelocity(glm::vec3(0.0f));
        } else {
            currentPlayer->AddImpulse(currentPlayer->Object().Forward() * (kReleaseSpeed * currentPlayer->Mass()));
        }
        currentPlayer->SetUseGravity(true);
    }
    rideEnd_ = StartRoutine(JumpFxEnd());
}

Routine TriggerJumpFx::JumpFxEnd() {
    TraceEvent("JumpFxStop");
    JumpFxStop.Raise();
    if (camFollowPlayer) StartRoutine(WatchCarUntilHandBack());
    if (!endingFx) {
        co_await RealSeconds(camSwitchDelay);
        riding_ = false;
        GiveCameraBack();
        co_return;
    }
    co_await RealSeconds(kClosingHoldSeconds);
    // The finish ends the level, and with it this routine, well before the hold is over. Still
    // here, the car fell or stopped short of the finish: the level must go on to an end.
    riding_ = false;
    PauseTimer(false);
    GiveCameraBack();
}

Routine TriggerJumpFx::WatchCarUntilHandBack() {
    // Between the release and the chase camera's return (for good, after a closing jump) the
    // car drives on from the station's view: the camera keeps turning after it.
    while (riding_ && currentPlayer) {
        if (ChaseCamera* camera = Camera(); camera && !camera->Target())
            camera->Object().LookAt(currentPlayer->Object().Position());
        co_await NextFrame();
    }
}

void TriggerJumpFx::GiveCameraBack() {
    ChaseCamera* camera = Camera();
    if (!camera) return;
    camera->SetTarget(currentPlayer ? currentPlayer->Object().GetComponent<CarController>() : nullptr);
    if (SceneObject* inner = camera->InnerCamera()) inner->SetLocalPosition(glm::vec3(0.0f));
}

Routine TriggerJumpFx::HoldTimerForSlowEntry() {
    // Paused by a car too slow to ride, the countdown runs again once the car has left the
    // volume (driven on, fallen, been put back) or after a moment, whichever comes first.
    const double until = Time::Now() + kSlowEntryHoldSeconds;
    co_await Until([this, until] { return !playerInside_ || Time::Now() >= until; });
    if (!riding_) PauseTimer(false);
}

}  // namespace stuntway::game
