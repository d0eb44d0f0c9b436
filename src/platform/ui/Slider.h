#pragma once
// A value between a minimum and a maximum (0..1 unless set), moved by pressing or dragging along
// the slider. The fill rectangle's anchors span from the start to the value and the handle's
// anchors sit at the value, so both follow it at any size.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/ui/Pressable.h"

namespace stuntway {

class RectTransform;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Pressable, public DragHandler {
public:
    /// Called with the new value whenever it changes through SetValue or the pointer.
    SceneEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float Value() const { return value_; }
    /// Clamped to the range (not-a-number counts as the minimum); listeners hear real changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    /// A minimum above the maximum is misuse: logged and swapped. The value is clamped anew.
    void SetRange(float minValue, float maxValue);
    /// The value's place in the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    /// A tenth of the range per step.
    bool Nudge(int direction) override;
    void OnPointerDown(const PointerEvent& event) override;
    float DragThreshold() const override { return 0.0f; }
    void OnDrag(const PointerEvent& event) override;
    void OnActivate() override;

private:
    void Set(float value, bool notify);
    void FollowPointer(glm::vec2 screen);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace stuntway
