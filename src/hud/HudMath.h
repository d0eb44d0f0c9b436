#pragma once
// The clamped interpolation helpers the HUD's gauges and camera effect are written in.
#include <algorithm>

namespace stuntway::game {

/// Where `value` lies between `a` and `b`, clamped to 0..1; 0 when a equals b.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

/// From `a` to `b` by `t`, with `t` clamped to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace stuntway::game
