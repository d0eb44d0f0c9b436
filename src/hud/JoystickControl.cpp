/*
 * Turns pointer positions into a stick value within the unit circle and hands it to the active
 * driving controls. Presses and drags go through MoveTo, while release and deactivation apply
 * zero, so a hidden stick does not keep steering.
 */
#include "hud/JoystickControl.h"

#include <glm/geometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/DrivingControls.h"

namespace stuntway::game {

void JoystickControl::OnPointerDown(const PointerEvent& event) {
    MoveTo(event.position);
}
void JoystickControl::OnDrag(const PointerEvent& event) {
    MoveTo(event.position);
}
void JoystickControl::OnPointerUp(const PointerEvent&) {
    Apply(glm::vec2(0.0f));
}
void JoystickControl::OnDeactivate() {
    Apply(glm::vec2(0.0f));
}

void JoystickControl::MoveTo(glm::vec2 screen) {
    const auto* rect = Object().GetComponent<RectTransform>();
    if (!rect || radius <= 0.0f) return;
    // Canvas units, y up: the knob's offset from the base's centre.
    glm::vec2 offset = (screen - rect->ScreenRect().Center()) / rect->ScreenScale();
    offset.y = -offset.y;
    const float length = glm::length(offset);
    // Scaling the whole vector keeps its direction: with radius 110, an offset of (220, 0) becomes
    // (110, 0), which is a value of (1, 0).
    if (length > radius) offset *= radius / length;
    Apply(offset / radius);
}

void JoystickControl::Apply(glm::vec2 value) {
    value_ = value;
    if (DrivingControls* controls = DrivingControls::Active()) controls->SetJoystick(value);
    if (knob) knob->anchoredPosition = {value.x * radius, -value.y * radius};
}

}  // namespace stuntway::game
