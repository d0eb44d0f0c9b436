#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // The negated comparisons also reject NaN.
    if (!(nearClip > 0.0f) || !(farClip > nearClip)) {
        Log().warn("Camera '{}': clip planes {} .. {} are not 0 < near < far; kept {} .. {}", Name(), nearClip, farClip,
                   near_, far_);
        return;
    }
    near_ = nearClip;
    far_ = farClip;
}

// The engine's objects look along +z with +x to their right (a left-handed frame), so the
// view and projection are the left-handed ones.
glm::mat4 Camera::ViewMatrix() const {
    const SceneObject& o = Object();
    const glm::vec3 eye = o.Position();
    return glm::lookAtLH(eye, eye + o.Forward(), o.Up());
}

namespace {
// Scenes are framed for this shape: a narrower screen that kept the vertical view would crop
// the road's sides and push the car against the picture's edges.
constexpr float kFramedAspect = 16.0f / 9.0f;
constexpr float kWidestVerticalView = 150.0f;
}  // namespace

float Camera::VerticalFieldOfView(float aspect) const {
    aspect = std::max(aspect, 1e-3f);
    if (aspect >= kFramedAspect) return fieldOfView_;
    const float halfWidth = std::tan(glm::radians(fieldOfView_) * 0.5f) * kFramedAspect;
    return std::min(glm::degrees(2.0f * std::atan(halfWidth / aspect)), kWidestVerticalView);
}

glm::mat4 Camera::ProjectionMatrix(float aspect, float farShare) const {
    const float farClip = std::max(far_ * std::min(farShare, 1.0f), near_ * 2.0f);
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(aspect)), std::max(aspect, 1e-3f), near_, farClip);
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
    const Screen& screen = Screen::Main();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(w / h) * view;
    // Here clip.w equals the view depth, so a point in the camera's own plane would divide by
    // almost zero.
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, view.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // NDC y points up and pixel rows run down, hence the flip: (0, 0) on a 1920 x 1080 screen
    // gives (960, 540).
    return {(ndc.x * 0.5f + 0.5f) * w, (0.5f - ndc.y * 0.5f) * h, view.z};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->Object().CompareTag("MainCamera")) return camera;
        // The strict comparison keeps the first camera found when depths tie.
        if (!best || camera->Depth() < best->Depth()) best = camera;
    }
    return best;
}

}  // namespace stuntway
