#include "hud/OnScreenButton.h"

#include <array>

namespace stuntway::game {

void OnScreenButton::OnPointerDown(const PointerEvent&) {
    ++fingers_;
    touched = true;
    held = true;
}

void OnScreenButton::OnPointerUp(const PointerEvent&) {
    // Two fingers may rest on one big pedal; it is let go when the last one lifts.
    if (fingers_ > 0) --fingers_;
    if (fingers_ > 0) return;
    touched = false;
    held = false;
}

void OnScreenButton::OnDeactivate() {
    // A hidden button gets no pointer-up: a finger resting on it when the HUD hides must not
    // keep the car accelerating.
    fingers_ = 0;
    touched = false;
    held = false;
}

void OnScreenButton::Publish(DrivingControls& controls, std::span<const Ref<OnScreenButton>> buttons) {
    constexpr auto kCount = static_cast<std::size_t>(DrivingButtonId::Count);
    std::array<DrivingButton, kCount> merged{};
    for (const Ref<OnScreenButton>& ref : buttons) {
        const OnScreenButton* button = ref.Get();
        if (!button || !button->IsActiveAndEnabled()) continue;
        DrivingButton& slot = merged[static_cast<std::size_t>(button->id)];
        slot.held = slot.held || button->held;
        slot.touched = slot.touched || button->touched;
    }
    for (std::size_t i = 0; i < kCount; ++i) controls.Button(static_cast<DrivingButtonId>(i)) = merged[i];
}

}  // namespace stuntway::game
