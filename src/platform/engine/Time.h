#pragma once
// Static view of the running engine's clock, for game code.
#include <cstdint>

namespace stuntway {

class Time {
public:
    /// Scaled seconds of this frame; the fixed step inside physics-step calls.
    static float Delta();
    /// Real seconds of this frame (capped), whatever the time scale.
    static float UnscaledDelta();
    static float FixedDelta();
    static float Scale();
    /// Scaled time may be stopped with 0; negative values are clamped to 0.
    static void SetScale(float scale);
    static double Now();
    static double RealNow();
    static std::int64_t Frame();
};

}  // namespace stuntway
