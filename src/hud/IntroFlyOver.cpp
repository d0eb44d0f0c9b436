/*
 * Flies the component's own camera from in front of the player's car to the chase camera, then
 * raises showGameStartBtms. The first frame swaps the chase lens for this camera; late frames move
 * it until the duration has passed. Finish turns this camera off, and UiManager's handler of the
 * event turns the chase lens on again.
 */
#include "hud/IntroFlyOver.h"

#include <glm/glm.hpp>

#include "core/GameManager.h"
#include "hud/UiManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CameraLens.h"
#include "platform/vehicle/ChaseCamera.h"

namespace stuntway::game {
namespace {

// Where the move begins, in the car's frame (x right, y up, z forward).
constexpr glm::vec3 kStartOffset{9.0f, 9.0f, 22.0f};

}  // namespace

void IntroFlyOver::OnFirstFrame() {
    camera_ = Object().GetComponent<Camera>();
    GameManager* manager = GameManager::Instance.Get();
    if (auto chase = manager ? manager->carCamera.As<ChaseCamera>() : Ref<ChaseCamera>())
        chaseLens_ = chase->Lens();
    if (chaseLens_) chaseLens_->SetEnabled(false);
    if (camera_) camera_->SetEnabled(true);
}

void IntroFlyOver::OnLateFrame() {
    if (finished_) return;
    elapsed_ += Time::Delta();
    GameManager* manager = GameManager::Instance.Get();
    SceneObject* car = manager ? manager->GiveMeActivePlayer() : nullptr;
    SceneObject* chaseCamera = chaseLens_ ? &chaseLens_->Object() : nullptr;
    if (car && chaseCamera && duration > 0.0f) {
        const float t = glm::smoothstep(0.0f, 1.0f, elapsed_ / duration);
        // Both ends are read afresh each frame, so the path follows a car or chase camera that
        // moves.
        const glm::vec3 start = car->TransformPoint(kStartOffset);
        Object().SetPosition(glm::mix(start, chaseCamera->Position(), t));
        Object().LookAt(car->Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Outside the block above, so the start buttons still appear when there is no car to film.
    if (elapsed_ >= duration) Finish();
}

void IntroFlyOver::Finish() {
    finished_ = true;
    if (camera_) camera_->SetEnabled(false);
    if (UiManager::Instance) UiManager::Instance->showGameStartBtms.Raise();
}

}  // namespace stuntway::game
