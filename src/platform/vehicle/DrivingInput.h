#pragma once

namespace stuntway {

/// What the driver asks of a car in one step; every source (buttons, keys, gamepad, tilt,
/// the autopilot) ends up as one of these.
struct DrivingInput {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    float reverse = 0.0f;   // 0..1
    float steer = 0.0f;     // -1 (left) .. 1 (right)
    bool handbrake = false;
    bool nitro = false;
};

}  // namespace stuntway
