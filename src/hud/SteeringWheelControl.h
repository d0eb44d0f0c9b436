#pragma once
// The on-screen steering wheel: dragging round its centre turns it (up to the driving
// controls' full lock either way), letting go springs it back to straight. The wheel's sprite
// stays upright; a marker on its rim shows the turn.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace stuntway {
class RectTransform;
}

namespace stuntway::game {

class SteeringWheelControl : public Component, public PointerHandler, public DragHandler {
public:
    /// Degrees per second the wheel turns back to straight once released.
    float returnSpeed = 540.0f;
    /// The marker on the rim; its anchored position follows the angle.
    Ref<RectTransform> marker;
    /// Distance of the marker from the centre, in the wheel's canvas units.
    float markerRadius = 100.0f;

    float Angle() const { return angle_; }

    float DragThreshold() const override { return 1.0f; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnFrame() override;
    void OnDeactivate() override;

private:
    float PointerAngle(const PointerEvent& event) const;
    void Apply();

    float angle_ = 0.0f;
    float grabAngle_ = 0.0f;
    float grabWheel_ = 0.0f;
    bool grabbed_ = false;
};

}  // namespace stuntway::game
