/*
 * Finds both components on its own object once, then copies the lens values one way into the
 * camera late in every frame, so camera settings made elsewhere are overwritten.
 */
#include "scenes/GameplayLensSync.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CameraLens.h"

namespace stuntway::game {

void GameplayLensSync::OnFirstFrame() {
    camera_ = Object().GetComponent<Camera>();
    lens_ = Object().GetComponent<CameraLens>();
}

void GameplayLensSync::OnLateFrame() {
    if (!camera_ || !lens_) return;
    camera_->SetFieldOfView(lens_->fieldOfView);
    camera_->SetClipPlanes(lens_->nearClip, lens_->farClip);
    if (camera_->Enabled() != lens_->Enabled()) camera_->SetEnabled(lens_->Enabled());
}

}  // namespace stuntway::game
