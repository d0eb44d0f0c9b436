#include "track/GhostCar.h"

#include "core/GameplayAssists.h"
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
    const bool shown = enabled_ && ghost && recorder->Running() &&
                       recorder->RaceSeconds() <= ghost->Duration() + kShownAfterItsFinish;
    if (body && body->ActiveSelf() != shown) body->SetActive(shown);
    if (!shown) return;
    const Pose pose = ghost->PoseAt(recorder->RaceSeconds());
    Object().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace stuntway::game
