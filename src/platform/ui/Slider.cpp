/*
 * Keeps a number within a range and turns pointer positions into values and values into anchors.
 * Value changes made here meet in Set, which clamps, redraws and then optionally notifies. Pointer
 * presses and drags go through FollowPointer to a normalised position, and so does Nudge, so they
 * notify like SetValue. UpdateVisuals goes the other way, from value to fill and handle anchors.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (minValue > maxValue) {
        Log().warn("slider on '{}': range {}..{} is reversed; swapping", Name(), minValue, maxValue);
        std::swap(minValue, maxValue);
    }
    min_ = minValue;
    max_ = maxValue;
    // Listeners hear of this only if the new limits move the value.
    Set(value_, true);
    // Set returns early when the value still fits, yet its place in the range has changed: 5 in
    // 0..10 sits at 0.5, but in 0..20 at 0.25.
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it reads as the start.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    const float t = std::isnan(normalized) ? 0.0f : std::clamp(normalized, 0.0f, 1.0f);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::Set(float value, bool notify) {
    const float clamped = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
    // Repeating the current value stops here, so holding a drag still causes no further calls.
    if (clamped == value_) return;
    value_ = clamped;
    // Anchors are updated before the listeners run, so they see the slider at its new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

bool Slider::Nudge(int direction) {
    if (!IsInteractable()) return false;
    constexpr float kStep = 0.1f;
    // A positive step raises the value whichever way the slider points; the clamp stops it at the
    // ends.
    SetNormalizedValue(NormalizedValue() + kStep * static_cast<float>(direction));
    return true;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Pressable::OnPointerDown(event);
    FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    FollowPointer(event.position);
}

void Slider::OnActivate() {
    Pressable::OnActivate();
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    // Screen y grows downwards, so a slider that fills upwards runs against it.
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
}

void Slider::FollowPointer(glm::vec2 screen) {
    if (!IsInteractable()) return;
    // The track is the area the handle or fill moves in, else the slider itself.
    const RectTransform* track = Object().GetComponent<RectTransform>();
    // The handle's parent is preferred and the fill's comes second; a part that is unset or whose
    // parent has no rectangle is passed over.
    for (const auto& part : {handleRect, fillRect}) {
        const SceneObject* parent = part ? part->Object().Parent() : nullptr;
        if (const auto* area = parent ? parent->GetComponent<RectTransform>() : nullptr) {
            track = area;
            break;
        }
    }
    if (!track || !track->HasLayout()) return;
    const int axis = Axis();
    const Rect2D& rect = track->ScreenRect();
    const float length = axis == 0 ? rect.width : rect.height;
    if (length <= 0.0f) return;
    // With a track from x = 200 and 400 wide, a pointer at 300 gives 0.25, or 0.75 when reversed.
    // Positions past the ends are clamped later.
    const float t = (screen[axis] - rect.Min()[axis]) / length;
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. Only the slider's axis
        // is written.
        fill->anchorMin[axis] = Reversed() ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = Reversed() ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = Reversed() ? 1.0f - n : n;
    }
}

}  // namespace stuntway
