#include "hud/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/DrivingControls.h"

namespace stuntway::game {

float SteeringWheelControl::PointerAngle(const PointerEvent& event) const {
    const auto* rect = Object().GetComponent<RectTransform>();
    const glm::vec2 centre = rect ? rect->ScreenRect().Center() : glm::vec2(0.0f);
    const glm::vec2 d = event.position - centre;
    // Clockwise from straight up, as a wheel turns right (screen y grows downwards).
    return glm::degrees(std::atan2(d.x, -d.y));
}

void SteeringWheelControl::OnPointerDown(const PointerEvent& event) {
    grabbed_ = true;
    grabAngle_ = PointerAngle(event);
    grabWheel_ = angle_;
}

void SteeringWheelControl::OnDrag(const PointerEvent& event) {
    if (!grabbed_) return;
    float turn = PointerAngle(event) - grabAngle_;
    // Crossing the bottom of the wheel wraps the angle; the hand moved the short way.
    turn = std::remainder(turn, 360.0f);
    const DrivingControls* controls = DrivingControls::Active();
    const float lock = controls ? controls->maxWheelDegrees : 135.0f;
    angle_ = std::clamp(grabWheel_ + turn, -lock, lock);
    // Past the lock the hand keeps going; measure further turns from where it is now.
    if (std::abs(grabWheel_ + turn) > lock) {
        grabAngle_ = PointerAngle(event);
        grabWheel_ = angle_;
    }
    Apply();
}

void SteeringWheelControl::OnPointerUp(const PointerEvent&) {
    grabbed_ = false;
}

void SteeringWheelControl::OnDeactivate() {
    grabbed_ = false;
    angle_ = 0.0f;
    Apply();
}

void SteeringWheelControl::OnFrame() {
    if (!grabbed_ && angle_ != 0.0f) {
        const float step = returnSpeed * Time::UnscaledDelta();
        angle_ = std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
        Apply();
    }
}

void SteeringWheelControl::Apply() {
    if (DrivingControls* controls = DrivingControls::Active()) controls->SetSteeringWheelAngle(angle_);
    if (marker) {
        const float radians = glm::radians(angle_);
        marker->anchoredPosition = {std::sin(radians) * markerRadius, -std::cos(radians) * markerRadius};
    }
}

}  // namespace stuntway::game
