#pragma once
// A driver that falls short of the autopilot the way people do: each input reaches the car a
// reaction time late, the point aimed at wanders off the racing line, the pedals are pressed a
// little wrong, the planned speed is only roughly kept and braking comes early or late. Seeded,
// so a seed drives the same run every time; many seeds together estimate how hard a level is.
#include <cstdint>
#include <deque>

#include "platform/vehicle/DrivingInput.h"

namespace stuntway::game {

struct DriverStyle {
    float reactionSeconds = 0.0f;  ///< how late each input reaches the car
    float aimWander = 0.0f;        ///< metres the aim point strays sideways off the line, at most
    float pedalNoise = 0.0f;       ///< share of throttle and brake pressed wrongly, 0..1
    float pace = 1.0f;             ///< share of the planned speed the driver holds
    float brakeLead = 0.0f;        ///< seconds looked ahead for slowing down beyond the autopilot's
};

/// The style of the human-like driver drawn from `seed`: the spread of ordinary players.
DriverStyle HumanDriverStyle(std::uint32_t seed);

class HumanDriver {
public:
    HumanDriver(DriverStyle style, std::uint32_t seed);

    const DriverStyle& Style() const { return style_; }
    /// Metres to shift the aim point to the right of the line this step.
    float AimOffset(float dt);
    /// What the car gets this step when the driver means `wanted`: the input of a reaction time
    /// ago, its pedals pressed with this driver's error.
    DrivingInput Apply(const DrivingInput& wanted, float dt);

private:
    /// 0..1, from the driver's own generator (the same on every platform).
    float Uniform();
    /// A value that drifts smoothly within -1..1, `rate` changes a second.
    float Drift(float& value, float& goal, float rate, float dt);

    DriverStyle style_;
    std::uint32_t state_;
    float aim_ = 0.0f, aimGoal_ = 0.0f;
    float pedal_ = 0.0f, pedalGoal_ = 0.0f;
    std::deque<DrivingInput> pending_;
};

}  // namespace stuntway::game
