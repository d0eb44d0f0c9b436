/*
 * Places the ghost at its recorded pose for the current race time and decides each frame how much
 * of it shows. It runs in the late frame, and distance and camera view set the share, which
 * switches the body and is passed to the look.
 */
#include "track/GhostCar.h"

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "core/GameplayAssists.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/engine/SceneObject.h"
#include "track/RaceRecorder.h"

namespace stuntway::game {

namespace {
// A ghost that has finished stands at the line a moment before it goes.
constexpr float kShownAfterItsFinish = 1.0f;
}  // namespace

void GhostCar::OnActivate() {
    // The setting changes only on the settings page, outside a level.
    enabled_ = GhostCarShown();
}

void GhostCar::OnLateFrame() {
    const RaceRecorder* recorder = RaceRecorder::Instance.Get();
    const GhostRecording* ghost = recorder ? recorder->Ghost() : nullptr;
    // The ghost test comes first because it also proves that the recorder exists.
    const bool shown = enabled_ && ghost && recorder->Running() &&
                       recorder->RaceSeconds() <= ghost->Duration() + kShownAfterItsFinish;
    const Pose pose = shown ? ghost->PoseAt(recorder->RaceSeconds()) : Pose{};
    const float share = shown ? ShownNear(pose.position) : 0.0f;
    const bool drawn = share > 0.0f;
    if (body && body->ActiveSelf() != drawn) body->SetActive(drawn);
    // The stored share starts at -1, outside the valid range, so the first frame reports even a
    // share of 0.
    if (share != shown_ && setShown) setShown(share);
    shown_ = share;
    if (!drawn) return;
    Object().SetPositionAndRotation(pose.position, pose.rotation);
}

float GhostCar::ShownAt(float distance) {
    // Smooth easing with flat ends: 5.75 m is halfway and gives 0.5, while 4.125 m gives 0.16.
    const float t = glm::clamp((distance - kFadeNear) / (kFadeFar - kFadeNear), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float GhostCar::ShownNear(glm::vec3 at) const {
    GameManager* manager = GameManager::Instance.Get();
    // With no manager or no active car there is nothing to fade against, so the ghost shows fully.
    if (!manager) return 1.0f;
    const Component* camera = manager->carCamera.Get();
    const auto* chase = camera ? dynamic_cast<const ChaseCamera*>(camera) : nullptr;
    if (chase && chase->Target() && chase->View() == ChaseView::Hood) return 0.0f;
    const SceneObject* car = manager->GiveMeActivePlayer();
    return car ? ShownAt(glm::distance(car->Position(), at)) : 1.0f;
}

}  // namespace stuntway::game
