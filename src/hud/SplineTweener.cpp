/*
 * Flies a camera rig along a path and hands over to the start buttons. OnCreate places the rig and
 * tries to start; OnFrame keeps trying until no advert blocks it, then watches for the path's end.
 * The flying_ and reached flags make the start and the handover happen once each.
 */
#include "hud/SplineTweener.h"

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "hud/UiManager.h"
#include "platform/anim/PathCurve.h"
#include "platform/anim/SplinePath.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/CameraLens.h"
#include "platform/vehicle/ChaseCamera.h"
#include "services/AdsManager.h"

namespace stuntway::game {
namespace {

// Positions closer than this count as the same place.
constexpr float kSamePlace = 1e-5f;

}  // namespace

void SplineTweener::OnCreate() {
    GameManager* manager = GameManager::Instance.Get();
    if (auto chase = manager ? manager->carCamera.As<ChaseCamera>() : Ref<ChaseCamera>()) {
        if (CameraLens* lens = chase->Lens()) lens->SetEnabled(false);
    }
    if (!mySpline || !myObject) {
        Log().error("intro fly-over '{}' has no path or no object to fly", Name());
        return;
    }
    myObject->SetPosition(mySpline->PositionAt(0.0f));
    if (!lookAt.empty()) myObject->LookAt(lookAt.front());
    StartFlight();
}

void SplineTweener::StartFlight() {
    const AdsManager* ads = AdsManager::instance.Get();
    // Called every frame until the end is reached, so a flight under way must not be started
    // again.
    if (flying_ || (ads && ads->FullScreenAdvertShown())) return;
    flying_ = true;
    // The path turns the rig only when there are no aim points; otherwise the aim tween below
    // does.
    flight_ = Tweens::AlongPath(*myObject, *mySpline, duration, {.faceAlongPath = lookAt.empty()})
                  .SetEase(Ease::InOutSine);
    if (lookAt.empty()) return;
    const PathCurve aim(lookAt, false);
    SceneObject* rig = myObject.Get();
    rig->LookAt(aim.Position(0.0f));
    // Same duration and easing as the flight, so the gaze keeps pace with it. The callback holds a
    // bare pointer, hence the binding to the rig.
    aim_ = Tweens::Custom(duration, [rig, aim](float t) { rig->LookAt(aim.Position(t)); })
               .SetEase(Ease::InOutSine)
               .BindTo(*rig);
}

void SplineTweener::OnFrame() {
    if (reached || !mySpline || !myObject) return;
    StartFlight();
    if (glm::distance(myObject->Position(), mySpline->PositionAt(1.0f)) > kSamePlace) return;
    Log().info("at end");
    myObject->SetActive(false);
    if (UiManager::Instance) UiManager::Instance->showGameStartBtms.Raise();
    reached = true;
}

}  // namespace stuntway::game
