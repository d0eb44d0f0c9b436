#pragma once
// A content rectangle moved inside a viewport by dragging, with inertia after release, and
// (when clamped) kept so the content covers the viewport: content smaller than the viewport
// rests at its start edge. Only the enabled axes move or are clamped. The content's anchored
// position may also be set directly; the clamp applies to it at the end of the frame.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace stuntway {

class RectTransform;

class ScrollRect : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    /// Empty: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// The share of the speed left after one second of coasting.
    float decelerationRate = 0.135f;
    bool clamped = true;

    /// Coasting speed in the content parent's units per second.
    glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }
    /// How far the content must move (in its parent's units, enabled axes only) to be in bounds.
    glm::vec2 ClampOffset() const;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnLateFrame() override;
    void OnDeactivate() override;

private:
    glm::vec2 AxisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    const RectTransform* ViewportRect() const;
    const RectTransform* ContentParentRect() const;

    glm::vec2 velocity_{0.0f};
    glm::vec2 lastContentPosition_{0.0f};
    bool dragging_ = false;
};

}  // namespace stuntway
