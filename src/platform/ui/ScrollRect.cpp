/*
 * Moves the content's anchored position by dragging, lets it coast afterwards, and pulls it back
 * to cover the viewport when clamped. OnDrag moves the content directly, while OnLateFrame
 * measures the speed that movement produced and applies it once the drag has ended. Both correct
 * the position through ClampOffset, which works in the local units of the content's parent.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

namespace {
constexpr float kStopSpeed = 1.0f;

// Moves [lo, hi] by the least amount that makes it cover [viewLo, viewHi], or, when it is the
// shorter one, puts its start on the viewport's start.
float AxisCorrection(float lo, float hi, float viewLo, float viewHi) {
    // With a view of 0 to 100, content at 20 to 320 gives -20, content at -250 to 50 gives 50, and
    // short content at 30 to 80 gives -30.
    if (hi - lo <= viewHi - viewLo) return viewLo - lo;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.0f;
}
}  // namespace

const RectTransform* ScrollRect::ViewportRect() const {
    if (viewport) return viewport.Get();
    return Object().GetComponent<RectTransform>();
}

const RectTransform* ScrollRect::ContentParentRect() const {
    const SceneObject* parent = content ? content->Object().Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 ScrollRect::ClampOffset() const {
    const RectTransform* moved = content.Get();
    const RectTransform* parent = ContentParentRect();
    const RectTransform* view = ViewportRect();
    // Without a layout there is no valid rectangle to compare with, so nothing is corrected.
    if (!moved || !parent || !view || !parent->HasLayout() || !view->HasLayout()) return glm::vec2(0.0f);
    // The content's current bounds, placed afresh so positions set this frame count.
    const RectPlacement placement = moved->PlaceIn(parent->LocalRect());
    const glm::vec2 scale(moved->Object().LocalScale());
    const glm::vec2 a = placement.pivotInParent + placement.local.Min() * scale;
    const glm::vec2 b = placement.pivotInParent + placement.local.Max() * scale;
    // The viewport need not be the content's parent, so its corners go through screen space into
    // the parent's units.
    const glm::vec2 c = parent->ScreenToLocal(view->ScreenRect().Min());
    const glm::vec2 d = parent->ScreenToLocal(view->ScreenRect().Max());
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const glm::vec2 viewLo = glm::min(c, d), viewHi = glm::max(c, d);
    const glm::vec2 offset{AxisCorrection(lo.x, hi.x, viewLo.x, viewHi.x),
                           AxisCorrection(lo.y, hi.y, viewLo.y, viewHi.y)};
    return offset * AxisMask();
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    if (content) lastContentPosition_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* moved = content.Get();
    const RectTransform* parent = ContentParentRect();
    if (!dragging_ || !moved || !parent || !parent->HasLayout()) return;
    // Subtracting two converted points cancels the origin and leaves only the scale: 10 pixels at
    // a scale of 2 move the content 5 units.
    const glm::vec2 step =
        parent->ScreenToLocal(event.position) - parent->ScreenToLocal(event.position - event.delta);
    moved->anchoredPosition += step * AxisMask();
    if (clamped) moved->anchoredPosition += ClampOffset();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnLateFrame() {
    RectTransform* moved = content.Get();
    if (!moved) return;
    const float dt = Time::UnscaledDelta();
    if (dragging_ && dt > 0.0f) {
        // Smoothed so a finger that stops before lifting leaves little speed behind.
        const glm::vec2 speed = (moved->anchoredPosition - lastContentPosition_) / dt;
        // Each frame closes part of the gap to the measured speed: a fifth at 0.02 seconds, all of
        // it from 0.1 seconds up.
        velocity_ += (speed - velocity_) * std::min(dt * 10.0f, 1.0f);
    } else if (!dragging_ && inertia && velocity_ != glm::vec2(0.0f)) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // two half-second steps each halve the speed.
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (glm::length(velocity_) < kStopSpeed) velocity_ = glm::vec2(0.0f);
        moved->anchoredPosition += velocity_ * dt * AxisMask();
    }
    if (clamped) {
        const glm::vec2 offset = ClampOffset();
        // A corrected axis has reached its edge and loses its speed, while the other axis may
        // coast on.
        if (offset.x != 0.0f) velocity_.x = 0.0f;
        if (offset.y != 0.0f) velocity_.y = 0.0f;
        moved->anchoredPosition += offset;
    }
    // Stored after clamping, so the next speed measurement counts only movement that really took
    // place.
    lastContentPosition_ = moved->anchoredPosition;
}

void ScrollRect::OnDeactivate() {
    // The router does not deliver OnEndDrag to an inactive object, so a drag cut short has to be
    // ended here.
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

}  // namespace stuntway
