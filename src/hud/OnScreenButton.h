#pragma once
// An on-screen driving button of the HUD: a finger on it sets its touched and held flags, and
// the HUD publishes the held flags of all its buttons into the vehicle layer's DrivingControls,
// which is what the car reads. The HUD may also hold a button on the player's behalf (gas
// follows nitro), which is why held and touched are separate.
#include <span>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/vehicle/DrivingControls.h"

namespace stuntway::game {

class OnScreenButton : public Component, public PointerHandler {
public:
    DrivingButtonId id = DrivingButtonId::Gas;
    /// Counts as input.
    bool held = false;
    /// A finger (or the mouse) is on the button.
    bool touched = false;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDeactivate() override;

    /// Writes into `controls` each driving button's held and touched flags: set when any
    /// active button of `buttons` with that id has them. Hidden buttons count as released.
    static void Publish(DrivingControls& controls, std::span<const Ref<OnScreenButton>> buttons);

private:
    int fingers_ = 0;
};

}  // namespace stuntway::game
