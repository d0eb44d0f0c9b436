#pragma once
// The rules behind the HUD's per-frame camera effect and gauges, apart from the routines that
// apply them: which field of view, vignette and colour-lookup strength the camera eases
// toward, how full the two nitro gauges are, and when a brake press sounds.
#include <optional>

namespace stuntway::game {

struct CameraEffectTarget {
    float fieldOfView = 60.0f;
    float vignette = 0.0f;
    float lutIntensity = 0.0f;

    friend bool operator==(const CameraEffectTarget&, const CameraEffectTarget&) = default;
};

/// What the speed alone asks for: 75 above 18 units per second, else 60.
CameraEffectTarget BaseCameraEffect(float speed);

/// The effect started after the base one in a frame, if any: the nitro boost (110 with
/// vignette and grading when nos >= 5 and speed > 20, else 70) while the plain nitro button is
/// held, or the steering-wheel one outside a jump; 50 in a jump sequence otherwise.
std::optional<CameraEffectTarget> NitroCameraEffect(float nos, float speed, bool nitroHeld,
                                                    bool steeringNitroHeld, bool inJump);

/// The same effect for a player who asked for a calm camera: a quarter of the view's widening
/// or narrowing round the resting 60, and no vignette or colour grading.
CameraEffectTarget Calmed(const CameraEffectTarget& target);

/// Fill of the plain nitro button's gauge: empty up to a reserve of 4, full at 100.
float NitroGaugeFill(float nos);
/// Fill of the steering-wheel nitro button's gauge: empty at 0, full at 100.
float SteeringNitroGaugeFill(float nos);

/// Sounds a brake press once: when it is held above speed 4, again only after a release.
class BrakeSoundGate {
public:
    static constexpr float kMinSpeed = 4.0f;

    /// True when the brake sound is to play now.
    bool Update(bool braking, float speed);
    bool Sounded() const { return brakeBuffer_; }

private:
    bool brakeBuffer_ = false;
};

}  // namespace stuntway::game
