#pragma once
// The driving controls of the player's car: the on-screen buttons (their drawing comes with
// the UI, which sets the held and touched flags), the control scheme that says which
// on-screen layout is live, the steering wheel and joystick, and the keyboard, gamepad and
// tilt. All of them, and the autopilot's values, feed one DrivingInput that the player's car
// reads each step.
#include <array>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/DrivingInput.h"

namespace stuntway {

class ChaseCamera;

enum class ControlScheme { Buttons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

enum class DrivingButtonId { Gas, Brake, Reverse, Nitro, SteerLeft, SteerRight, Count };

/// An on-screen button: held counts as input; touched means a finger is on it.
struct DrivingButton {
    bool held = false;
    bool touched = false;
};

class DrivingControls : public Component {
public:
    /// Full steering at this much sideways tilt, in g.
    static constexpr float kTiltForFullSteer = 0.5f;
    static constexpr float kGamepadDeadZone = 0.15f;

    /// The active controls of the scene, or nullptr.
    static DrivingControls* Active() { return active_.Get(); }

    ControlScheme Scheme() const { return scheme_; }
    /// 0 buttons, 1 tilt, 2 steering wheel, 3 joystick; other values are logged and give 0.
    void SetScheme(int scheme);

    DrivingButton& Button(DrivingButtonId id) { return buttons_[static_cast<std::size_t>(id)]; }
    const DrivingButton& Button(DrivingButtonId id) const { return buttons_[static_cast<std::size_t>(id)]; }
    /// A finger goes down on / comes off a button: touched and held together.
    void PressButton(DrivingButtonId id);
    void ReleaseButton(DrivingButtonId id);

    /// Degrees, right positive; full lock at maxWheelDegrees.
    void SetSteeringWheelAngle(float degrees) { wheelDegrees_ = degrees; }
    float SteeringWheelAngle() const { return wheelDegrees_; }
    float maxWheelDegrees = 135.0f;
    /// x steers (right positive), y above zero is gas and below it reverse.
    void SetJoystick(glm::vec2 value) { joystick_ = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f)); }

    /// Values a program drives with (the autopilot), through the same path as a player.
    void SetAutopilotInput(const DrivingInput& input) { autopilot_ = input; }
    void ClearAutopilotInput() { autopilot_.reset(); }
    bool HasAutopilotInput() const { return autopilot_.has_value(); }

    /// Everything combined, as the car reads it now.
    DrivingInput Current() const;

    /// Switches the chase camera to its next view (the camera button, C, gamepad North).
    void ChangeCamera();
    /// The camera to switch; when empty, the scene's first ChaseCamera.
    Ref<ChaseCamera> camera;
    /// Called when the player asks to put the car back on the road (R, gamepad Back).
    std::function<void()> onResetRequested;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    float SchemeSteer() const;

    static inline Ref<DrivingControls> active_;
    std::array<DrivingButton, static_cast<std::size_t>(DrivingButtonId::Count)> buttons_{};
    std::optional<DrivingInput> autopilot_;
    glm::vec2 joystick_{0.0f};
    float wheelDegrees_ = 0.0f;
    ControlScheme scheme_ = ControlScheme::Buttons;
};

}  // namespace stuntway
