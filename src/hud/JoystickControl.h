#pragma once
// The on-screen joystick: its knob follows the finger within the base's radius; sideways
// steers, up is gas and down reverse. Letting go centres it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace stuntway {
class RectTransform;
}

namespace stuntway::game {

class JoystickControl : public Component, public PointerHandler, public DragHandler {
public:
    Ref<RectTransform> knob;
    /// How far the knob travels from the centre, in canvas units.
    float radius = 110.0f;

    glm::vec2 Value() const { return value_; }

    float DragThreshold() const override { return 1.0f; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDeactivate() override;

private:
    void MoveTo(glm::vec2 screen);
    void Apply(glm::vec2 value);

    glm::vec2 value_{0.0f};
};

}  // namespace stuntway::game
