/*
 * Builds the easing curves from a few ease-in shapes on 0..1. Two helpers derive the ease-out and
 * in-out forms by mirroring, which works because each shape ends on 1. Evaluation deals with the
 * end points first, so the shapes are called only with progress strictly between 0 and 1.
 */
#include "platform/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace stuntway {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolic hops, each lower than the one before.
float OutBounce(float t) {
    // The gain is the span squared, so the first hop reaches 1 exactly at t = 1 / 2.75.
    constexpr float kGain = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kGain * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        // The parabola is centred on its low point, 0.75, and is back at 1 at both borders: 0.25 +
        // 0.75. The later hops join up the same way.
        return kGain * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kGain * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kGain * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) {
    // For InQuad, 0.25 gives 0.125 and 0.75 gives 0.875. Both halves meet at 0.5 because the shape
    // is 1 at its end.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float InBack(float t) {
    // The two terms differ by exactly 1 at t = 1; below about t = 0.63 the result is negative,
    // which is the pull back.
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
// The in-out back and elastic curves use their own constants, as the usual curves do.
float InBackForInOut(float t) {
    return (kBackInOut + 1.0f) * t * t * t - kBackInOut * t * t;
}
float InElastic(float t) {
    // At t = 1 the power is 1 and the sine's angle is minus a quarter turn, so the value is 1. The
    // swings shrink towards t = 0, where the power is about 0.001.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}
float InElasticForInOut(float t) {
    // A longer period needs its own phase shift to end on the same quarter turn.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
}
float InBounce(float t) {
    // Bounce is defined by its ease-out form, so here the ease-in is the mirrored one.
    return 1.0f - OutBounce(1.0f - t);
}
float Out(float t, float (*in)(float)) {
    // Turns the curve half a turn about its middle: for InQuad, 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    return 1.0f - in(1.0f - t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The end points are returned as they are: a sine or an exponential does not land exactly
    // on 0 or 1 in floating point, and a tween must end on its target value.
    if (!(t > 0.0f)) return 0.0f;
    // The negated test before this sends NaN to 0 too.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(t, InQuad);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(t, InCubic);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(t, InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            return InOut(t, InBackForInOut);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(t, InElastic);
        case Ease::InOutElastic:
            return InOut(t, InElasticForInOut);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "?";
}

}  // namespace stuntway
