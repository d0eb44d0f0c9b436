/*
 * Merges touch buttons, steering schemes, keyboard, gamepad and an optional autopilot into one
 * DrivingInput. Current() builds it afresh from the held state on each call, and cars reach it
 * through the shared active instance. OnFrame handles the one-shot actions, camera change and
 * reset, which depend on a press and not on a hold.
 */
#include "platform/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/ChaseCamera.h"

namespace stuntway {

namespace {
float Held(const Input& in, Key a, Key b) {
    return (in.Held(a) || in.Held(b)) ? 1.0f : 0.0f;
}

// Values past the zone are passed on unscaled: with a zone of 0.2, 0.19 gives 0 and 0.21 stays
// 0.21.
float DeadZone(float value, float zone) {
    return std::abs(value) < zone ? 0.0f : value;
}
}  // namespace

void DrivingControls::OnActivate() {
    // The first instance to activate keeps the role; a later one does not displace it.
    if (!active_) active_ = Self<DrivingControls>();
}

void DrivingControls::OnDeactivate() {
    // Only the holder gives up the role, so switching off a spare instance leaves the active one
    // in place.
    if (active_ == this) active_.Reset();
}

void DrivingControls::SetScheme(int scheme) {
    // Checked before the cast, so scheme_ always holds one of the four known schemes.
    if (scheme < 0 || scheme > 3) {
        Log().warn("vehicle: control scheme {} unknown; using buttons (0)", scheme);
        scheme = 0;
    }
    scheme_ = static_cast<ControlScheme>(scheme);
}

void DrivingControls::PressButton(DrivingButtonId id) {
    Button(id) = {true, true};
}

void DrivingControls::ReleaseButton(DrivingButtonId id) {
    Button(id) = {false, false};
}

// Tilt and wheel results may go beyond ±1 here; Current() clamps the sum. Both buttons held cancel
// to 0, and a device without tilt data steers straight.
float DrivingControls::SchemeSteer() const {
    const Input& in = Input::Main();
    switch (scheme_) {
        case ControlScheme::Buttons:
            return (Button(DrivingButtonId::SteerRight).held ? 1.0f : 0.0f) -
                   (Button(DrivingButtonId::SteerLeft).held ? 1.0f : 0.0f);
        case ControlScheme::Tilt:
            return in.Tilt() ? in.Tilt()->x / kTiltForFullSteer : 0.0f;
        case ControlScheme::SteeringWheel:
            return maxWheelDegrees > 0.0f ? wheelDegrees_ / maxWheelDegrees : 0.0f;
        case ControlScheme::Joystick:
            return joystick_.x;
    }
    return 0.0f;
}

DrivingInput DrivingControls::Current() const {
    const Input& in = Input::Main();
    DrivingInput out;
    const auto pressed = [this](DrivingButtonId id) { return Button(id).held ? 1.0f : 0.0f; };
    const bool pad = in.GamepadConnected();
    const float joystickY = scheme_ == ControlScheme::Joystick ? joystick_.y : 0.0f;

    // Pedals take the strongest source, so a key at 1 and a trigger at 0.4 give 1. The joystick's
    // y is split by sign into throttle and reverse.
    out.throttle = std::max({pressed(DrivingButtonId::Gas), Held(in, Key::Up, Key::W),
                             pad ? in.Axis(GamepadAxis::RightTrigger) : 0.0f, std::max(joystickY, 0.0f)});
    out.brake = std::max({pressed(DrivingButtonId::Brake), in.Held(Key::Space) ? 1.0f : 0.0f,
                          pad ? in.Axis(GamepadAxis::LeftTrigger) : 0.0f});
    out.reverse = std::max(
        {pressed(DrivingButtonId::Reverse), Held(in, Key::Down, Key::S), std::max(-joystickY, 0.0f)});
    // Steering sources add up, so opposite ones cancel: the right key at 1 with the stick at -0.3
    // gives 0.7.
    out.steer = SchemeSteer() + Held(in, Key::Right, Key::D) - Held(in, Key::Left, Key::A) +
                (pad ? DeadZone(in.Axis(GamepadAxis::LeftX), kGamepadDeadZone) : 0.0f);
    out.nitro = Button(DrivingButtonId::Nitro).held || in.Held(Key::LeftShift) || in.Held(Key::RightShift) ||
                (pad && in.Held(GamepadButton::South));
    out.handbrake = in.Held(Key::LeftCtrl) || (pad && in.Held(GamepadButton::West));
    // The autopilot adds to the player's input without replacing it. It is merged before the
    // clamps, so the sum of both still ends within range.
    if (autopilot_) {
        out.throttle = std::max(out.throttle, autopilot_->throttle);
        out.brake = std::max(out.brake, autopilot_->brake);
        out.reverse = std::max(out.reverse, autopilot_->reverse);
        out.steer += autopilot_->steer;
        out.nitro = out.nitro || autopilot_->nitro;
        out.handbrake = out.handbrake || autopilot_->handbrake;
    }
    out.throttle = std::clamp(out.throttle, 0.0f, 1.0f);
    out.brake = std::clamp(out.brake, 0.0f, 1.0f);
    out.reverse = std::clamp(out.reverse, 0.0f, 1.0f);
    out.steer = std::clamp(out.steer, -1.0f, 1.0f);
    return out;
}

void DrivingControls::ChangeCamera() {
    // An assigned camera wins over the scene search; with neither, the request does nothing.
    ChaseCamera* target = camera ? camera.Get() : FindObjectOfType<ChaseCamera>();
    if (target) target->NextView();
}

void DrivingControls::OnFrame() {
    const Input& in = Input::Main();
    const bool pad = in.GamepadConnected();
    if (in.Pressed(Key::C) || (pad && in.Pressed(GamepadButton::North))) ChangeCamera();
    // Without a callback set, a reset press is ignored.
    if ((in.Pressed(Key::R) || (pad && in.Pressed(GamepadButton::Back))) && onResetRequested)
        onResetRequested();
}

}  // namespace stuntway
