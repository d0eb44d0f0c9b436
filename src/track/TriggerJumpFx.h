#pragma once
// A jump trigger. When the player's car enters it fast enough, the car is taken off physics and
// carried along a spline path while a fixed camera station watches it, then released with a
// forward kick (or stopped, for a level's closing jump) and handed back to the chase camera.
// JumpFxStart and JumpFxStop announce the ride to the player's car and the HUD.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class ChaseCamera;
class Rigidbody;
class SplineFollower;
class SplinePath;
}  // namespace stuntway

namespace stuntway::game {

class TriggerJumpFx : public Component {
public:
    /// Forward speed (m/s) a normal ride adds to the car on its release.
    static constexpr float kReleaseSpeed = 35.0f;
    /// Real seconds a closing ride waits after its release before it ends.
    static constexpr float kClosingHoldSeconds = 6.0f;
    /// Longest hold (scaled seconds) of the timer by a closing trigger that started no ride.
    static constexpr float kSlowEntryHoldSeconds = 1.0f;
    /// Where the second camera station takes over, as a fraction of the path.
    static constexpr float kSecondStationAt = 0.4f;

    static inline Event<> JumpFxStart;
    static inline Event<> JumpFxStop;

    /// The path the car is carried along; its first follower carries it.
    Ref<SplinePath> splinePath;
    /// Real seconds after the release before the chase camera takes the car again.
    float camSwitchDelay = 0.3f;
    /// The camera turns to the car in every frame of the ride.
    bool camFollowPlayer = true;
    /// Camera stations: the first from the ride's start, the second (optional) after 40 %.
    std::vector<Ref<SceneObject>> JumpCamPos;
    /// A level's closing jump: pauses the timer on entry, stops the car, keeps the camera.
    bool endingFx = false;
    /// Degrees set on the chase camera's lens at the start of a ride.
    float fieldOfView = 50.0f;
    /// Path fraction per second of scaled time.
    float transitionSpeed = 0.5f;
    /// Body speed (m/s) the player's car needs for a ride.
    float velocityThreshold = 16.0f;

    bool Riding() const { return riding_; }

    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Routine MyUpdate(float speed);
    Routine JumpFxEnd();

private:
    Routine WatchCarUntilHandBack();
    bool IsPlayersCar(const Collider& other) const;
    ChaseCamera* Camera() const;
    SplineFollower* Follower() const;
    void StartRide();
    void Release();
    void GiveCameraBack();
    Routine HoldTimerForSlowEntry();

    Ref<Rigidbody> currentPlayer;
    RoutineHandle rideEnd_;
    bool riding_ = false;
    bool playerInside_ = false;
};

}  // namespace stuntway::game
