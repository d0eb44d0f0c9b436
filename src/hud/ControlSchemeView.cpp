/*
 * Turns a scheme number into a visible set of driving parts, setting each part on every call so
 * nothing from the earlier layout lingers.
 */
#include "hud/ControlSchemeView.h"

#include "platform/vehicle/DrivingControls.h"

namespace stuntway::game {
namespace {

void ShowPart(const Ref<SceneObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void ControlSchemeView::Show(int scheme) {
    // Corrected before the cast and before being stored: 7 becomes 0, and Shown() reports 0.
    if (scheme < 0 || scheme > 3) scheme = 0;
    shown_ = scheme;
    const auto kind = static_cast<ControlScheme>(scheme);
    const bool wheel = kind == ControlScheme::SteeringWheel;
    const bool stick = kind == ControlScheme::Joystick;
    ShowPart(arrows, kind == ControlScheme::Buttons);
    ShowPart(steeringWheel, wheel);
    ShowPart(joystick, stick);
    ShowPart(tiltHint, kind == ControlScheme::Tilt);
    // The joystick's own travel is gas and reverse.
    ShowPart(gasPedal, !stick);
    ShowPart(reversePedal, !stick);
    ShowPart(brakeButton, true);
    // The two nitro buttons exclude each other: scheme 2 shows the steering one.
    ShowPart(nitro, !wheel);
    ShowPart(steeringNitro, wheel);
}

}  // namespace stuntway::game
