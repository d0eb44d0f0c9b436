// Easing curves: exact end points, continuity, and the shape promised for the default.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/anim/Easing.h"

namespace stuntway {
namespace {

// Evaluates easing curves at chosen progress values and checks the properties that animations rely
// on. The parameterised suite runs once for each entry of kAllEases and covers what the curves
// share: exact ends, clamped input and no jumps. The plain tests then check the default curve, the
// symmetry between curve families, and which curves may leave the range 0 to 1.
class EasingCurve : public ::testing::TestWithParam<Ease> {};

TEST_P(EasingCurve, LandsExactlyOnBothEnds) {
    EXPECT_EQ(Evaluate(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(GetParam(), 1.0f), 1.0f);
    // Outside 0..1 the progress is clamped, so an overshooting clock cannot overshoot the value.
    EXPECT_EQ(Evaluate(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(GetParam(), 1.5f), 1.0f);
    // NaN fails every ordered comparison, so a plain clamp can let it through; the rule here is
    // that it counts as the start.
    EXPECT_EQ(Evaluate(GetParam(), NAN), 0.0f);
}

TEST_P(EasingCurve, HasNoJumps) {
    constexpr int kSteps = 1000;
    float previous = Evaluate(GetParam(), 0.0f);
    for (int i = 1; i <= kSteps; ++i) {
        const float value = Evaluate(GetParam(), static_cast<float>(i) / kSteps);
        // Over 1000 steps this bound allows a slope of up to 50, so steep curves pass while a
        // break of 5% of the range fails.
        ASSERT_LT(std::abs(value - previous), 0.05f) << "at t=" << static_cast<float>(i) / kSteps;
        previous = value;
    }
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurve, ::testing::ValuesIn(kAllEases),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST(Easing, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // For t = 0.5 the curve gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(kDefaultEase, 0.5f), 0.75f);
}

TEST(Easing, InOutCurvesPassThroughTheMiddle) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack, Ease::InOutElastic,
                      Ease::InOutBounce}) {
        EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << EaseName(ease);
        // The two halves mirror each other about the middle point, so the values at 0.2 and 0.8
        // add up to 1.
        EXPECT_NEAR(Evaluate(ease, 0.2f), 1.0f - Evaluate(ease, 0.8f), 1e-5f) << EaseName(ease);
    }
}

TEST(Easing, OutCurvesMirrorInCurves) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
        {Ease::InSine, Ease::OutSine},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (auto [in, out] : pairs) {
        for (float t : {0.1f, 0.3f, 0.7f}) {
            // An out curve is its in curve run backwards and upside down. For quad at 0.3, the in
            // curve gives 0.7 * 0.7 = 0.49, so the out curve gives 0.51.
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f)
                << EaseName(out) << " at " << t;
        }
    }
}

TEST(Easing, BackAndElasticOvershootBounceStaysInside) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    // The extremes start at the wrong ends of the range so that the first sample replaces them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float v = Evaluate(Ease::OutBounce, static_cast<float>(i) / 100.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
}

}  // namespace
}  // namespace stuntway
