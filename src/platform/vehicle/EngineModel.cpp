/*
 * Update picks the gear from the wheels' speed and leaves the revolutions in rpm_; TorqueFraction
 * then turns that stored value into a share of peak torque, so it reflects the latest Update.
 */
#include "platform/vehicle/EngineModel.h"

#include <algorithm>
#include <cmath>

namespace stuntway {

float EngineModel::GearRatio(const std::vector<float>& ratios, float finalDrive) const {
    if (ratios.empty()) return finalDrive;
    return ratios[static_cast<std::size_t>(std::clamp(gear_, 0, static_cast<int>(ratios.size()) - 1))] *
           finalDrive;
}

void EngineModel::Update(float wheelRpm, float throttle, float idleRpm, float maxRpm,
                         const std::vector<float>& ratios, float finalDrive) {
    const int top = std::max(static_cast<int>(ratios.size()) - 1, 0);
    const float turning = std::abs(wheelRpm);
    // Shift on the revolutions each gear would give; at most one gear per step.
    const float inGear = turning * GearRatio(ratios, finalDrive);
    // With maxRpm 6000 this shifts up above 4800, and below tries the lower gear but takes it back
    // if it would turn above 3300.
    if (inGear > 0.8f * maxRpm && gear_ < top) {
        ++gear_;
    } else if (gear_ > 0) {
        --gear_;
        const float lower = turning * GearRatio(ratios, finalDrive);
        if (lower > 0.55f * maxRpm) ++gear_;
    }
    const float driven = turning * GearRatio(ratios, finalDrive);
    // Capped at 80 % of the limit so that pulling away never starts in the falling part of the
    // torque curve.
    const float launch = throttle > 0.0f ? std::min(kLaunchRpm, 0.8f * maxRpm) : 0.0f;
    rpm_ = std::max({idleRpm, driven, launch});
}

float EngineModel::TorqueFraction(float maxRpm) const {
    if (rpm_ >= maxRpm || rpm_ < kStallRpm) return 0.0f;
    const float rise = std::min((rpm_ - kStallRpm) / (kFullTorqueRpm - kStallRpm), 1.0f);
    // Past 80 % of the maximum the curve falls off to 70 % at the limit.
    const float knee = 0.8f * maxRpm;
    // With maxRpm 6000, 5400 is halfway from the knee at 4800 and gives 0.85.
    const float fall = rpm_ > knee ? 1.0f - 0.3f * (rpm_ - knee) / (maxRpm - knee) : 1.0f;
    return std::max(rise * fall, 0.0f);
}

}  // namespace stuntway
