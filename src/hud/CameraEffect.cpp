/*
 * Picks camera targets from speed, nitro reserve and jump state, and works out gauge fills; only
 * the brake gate keeps state between calls.
 */
#include "hud/CameraEffect.h"

#include "hud/HudMath.h"

namespace stuntway::game {
namespace {

constexpr float kFastSpeed = 18.0f;
constexpr float kBoostSpeed = 20.0f;
constexpr float kBoostNitro = 5.0f;
constexpr CameraEffectTarget kJump{50.0f, 0.0f, 0.0f};

// The reserve limit is inclusive and the speed limit is not: 5 nitro at speed 20 gives 70, at 21
// it gives 110.
CameraEffectTarget BoostCheck(float nos, float speed) {
    if (nos >= kBoostNitro && speed > kBoostSpeed) return {110.0f, 1.25f, 0.4f};
    return {70.0f, 0.0f, 0.0f};
}

}  // namespace

CameraEffectTarget BaseCameraEffect(float speed) {
    return {speed > kFastSpeed ? 75.0f : 60.0f, 0.0f, 0.0f};
}

std::optional<CameraEffectTarget> NitroCameraEffect(float nos, float speed, bool nitroHeld,
                                                    bool steeringNitroHeld, bool inJump) {
    // Tested first, so the plain button overrides a jump, while the steering one yields to it.
    if (nitroHeld) return BoostCheck(nos, speed);
    if (steeringNitroHeld) return inJump ? kJump : BoostCheck(nos, speed);
    if (inJump) return kJump;
    return std::nullopt;
}

CameraEffectTarget Calmed(const CameraEffectTarget& target) {
    constexpr float kResting = 60.0f;
    constexpr float kKept = 0.25f;
    // A boost's 110 becomes 60 + 50 x 0.25 = 72.5, and a jump's 50 becomes 57.5.
    return {.fieldOfView = kResting + (target.fieldOfView - kResting) * kKept, .vignette = 0.0f, .lutIntensity = 0.0f};
}

float NitroGaugeFill(float nos) {
    return InverseLerp(4.0f, 100.0f, nos);
}
float SteeringNitroGaugeFill(float nos) {
    return InverseLerp(0.0f, 100.0f, nos);
}

bool BrakeSoundGate::Update(bool braking, float speed) {
    if (braking && speed > kMinSpeed && !brakeBuffer_) {
        brakeBuffer_ = true;
        return true;
    }
    // Only a release clears the flag, so slowing down and speeding up under one press stays
    // silent.
    if (!braking && brakeBuffer_) brakeBuffer_ = false;
    return false;
}

}  // namespace stuntway::game
