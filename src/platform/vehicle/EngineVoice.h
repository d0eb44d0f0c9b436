#pragma once
// How a car's engine sounds from what it does: the pitch follows the revolutions, rises a little
// under load and sits a little lower in each higher gear; the volume swells with the throttle,
// and a gear change lifts off for a moment, as the clutch and throttle do in a real shift.
namespace stuntway {

struct EngineVoice {
    /// Playback rate of the engine loop: about 0.7 at idle to 2 at the limit, off load.
    float pitch = 1.0f;
    /// 0..1, before the car's maximum engine volume.
    float volume = 0.0f;
};

struct EngineState {
    /// Revolutions within the idle..maximum band, 0..1.
    float revs = 0.0f;
    /// How hard the engine is asked to pull, 0..1.
    float load = 0.0f;
    /// 0 for first gear.
    int gear = 0;
    /// Seconds since the last gear change; large when there was none.
    float sinceShift = 1.0f;
};

/// Seconds a gear change's dip in volume lasts.
inline constexpr float kShiftDipSeconds = 0.15f;

EngineVoice EngineVoiceFor(const EngineState& state);

}  // namespace stuntway
