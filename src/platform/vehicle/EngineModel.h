#pragma once
// Engine revolutions, torque and the automatic gearbox of a car. With the clutch engaged the
// engine turns with the wheels; pulling away it slips up to a launch speed. Torque is cut at
// the maximum revolutions, and an engine held below its stall speed delivers none at all: with
// limits of 100 and 10 per minute a car cannot drive.
#include <vector>

namespace stuntway {

class EngineModel {
public:
    static constexpr float kStallRpm = 400.0f;
    static constexpr float kFullTorqueRpm = 1500.0f;
    static constexpr float kLaunchRpm = 2500.0f;

    /// Advances the gearbox and revolutions for the wheels' turning speed (rev/min, signed).
    void Update(float wheelRpm, float throttle, float idleRpm, float maxRpm, const std::vector<float>& ratios,
                float finalDrive);
    /// Share of the peak torque available now, 0..1.
    float TorqueFraction(float maxRpm) const;
    float Rpm() const { return rpm_; }
    int Gear() const { return gear_; }
    float GearRatio(const std::vector<float>& ratios, float finalDrive) const;

private:
    float rpm_ = 0.0f;
    int gear_ = 0;
};

}  // namespace stuntway
