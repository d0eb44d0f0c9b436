// The master bus's limiter: nothing out above its ceiling whatever goes in, a quiet mix passes
// untouched, and a loud one is held down smoothly, without steps or pumping.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Limiter.h"
#include "platform/audio/SoundMeasures.h"
#include "platform/audio/Synthesiser.h"

namespace stuntway {
namespace {

constexpr int kRate = 32000;
constexpr float kCeiling = 0.8913f;  // -1 dBFS

// Stereo frames of `seconds`, both channels `signal(t)`.
template <class F>
std::vector<float> Stereo(double seconds, F signal) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
    for (std::size_t f = 0; f < out.size() / 2; ++f) {
        const float v = signal(static_cast<double>(f) / kRate);
        out[2 * f] = v;
        out[2 * f + 1] = -v;
    }
    return out;
}

float Sine(double t, double hz) {
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * t));
}

// What the bus gets in a race at its loudest: the mode's tune at the default music volume, the
// engine flat out, a glass shatter and a hard impact at once, all raised by the master gain.
std::vector<float> LoudestRace() {
    const Synthesiser synthesiser({.parallel = false});
    const auto tune = synthesiser.Build(Synthesiser::kPresentMode);
    const auto engine = synthesiser.Build(Synthesiser::kEngineLoop);
    const auto glass = synthesiser.Build(Synthesiser::kGlassBreak);
    const auto impact = synthesiser.Build(Synthesiser::kImpact);
    const std::int64_t frames = 6 * kRate;
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
    for (std::int64_t f = 0; f < frames; ++f) {
        float mono = engine->Sample(f % engine->Frames(), 0);
        if (f >= kRate && f - kRate < glass->Frames()) mono += glass->Sample(f - kRate, 0);
        if (f >= kRate && f - kRate < impact->Frames()) mono += impact->Sample(f - kRate, 0);
        for (int c = 0; c < 2; ++c) {
            const float music = 0.5f * tune->Sample(f % tune->Frames(), c);
            mix[static_cast<std::size_t>(2 * f + c)] = 1.4f * (music + 0.7071f * mono);
        }
    }
    return mix;
}

TEST(Limiter, NothingLeavesAboveTheCeiling) {
    struct Case {
        const char* name;
        std::vector<float> in;
    };
    const Case cases[] = {
        {"a sine 12 dB over", Stereo(1.0, [](double t) { return 4.0f * Sine(t, 220.0); })},
        {"a lone full-scale spike", Stereo(0.5, [](double t) { return std::lround(t * kRate) == kRate / 4 ? 1.0f : 0.0f; })},
        {"a square burst", Stereo(0.5, [](double t) { return t > 0.1 && t < 0.2 ? (Sine(t, 97.0) > 0.0f ? 2.5f : -2.5f) : 0.0f; })},
        {"the loudest race", LoudestRace()},
    };
    for (const auto& row : cases) {
        auto out = row.in;
        Limiter limiter(2, kRate, {.ceiling = kCeiling});
        limiter.Process(out);
        const float peak = std::ranges::max(out, {}, [](float s) { return std::abs(s); });
        EXPECT_LE(std::abs(peak), kCeiling + 1e-6f) << row.name;
        EXPECT_GT(std::abs(peak), 0.5f * kCeiling) << row.name << ": held down far more than it needs";
    }
}

TEST(Limiter, PassesAMixUnderTheCeilingUnchangedOnlyLater) {
    const auto in = Stereo(0.5, [](double t) { return 0.8f * Sine(t, 440.0); });
    auto out = in;
    Limiter limiter(2, kRate, {.ceiling = kCeiling});
    limiter.Process(out);
    const std::size_t delay = limiter.LatencyFrames() * 2;
    ASSERT_GT(delay, 0u);
    for (std::size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (std::size_t i = delay; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - delay]) << i;
}

TEST(Limiter, HoldsALoudMixDownSmoothlyAndLetsGoSlowly) {
    // The gain, read every millisecond, over the loudest race and a second of quiet after it.
    auto mix = LoudestRace();
    mix.resize(mix.size() + 2 * kRate, 0.0f);
    Limiter limiter(2, kRate, {.ceiling = kCeiling});
    std::vector<float> gains;
    const std::size_t step = 2 * kRate / 1000;
    for (std::size_t at = 0; at < mix.size(); at += step) {
        limiter.Process(std::span<float>(mix).subspan(at, std::min(step, mix.size() - at)));
        gains.push_back(limiter.Gain());
    }
    float deepest = 1.0f, steepest = 0.0f, fastestRise = 0.0f;
    for (std::size_t i = 1; i < gains.size(); ++i) {
        deepest = std::min(deepest, gains[i]);
        steepest = std::max(steepest, static_cast<float>(std::abs(measure::Db(gains[i]) - measure::Db(gains[i - 1]))));
        fastestRise = std::max(fastestRise, static_cast<float>(measure::Db(gains[i]) - measure::Db(gains[i - 1])));
    }
    // It works (the mix does go over), but gently: a few dB, no step of a dB in a millisecond, and
    // a recovery of no more than a fifth of a dB a millisecond, which is no audible pumping.
    EXPECT_LT(deepest, 0.95f);
    EXPECT_GT(measure::Db(deepest), -6.0);
    EXPECT_LT(steepest, 1.0f);
    EXPECT_LT(fastestRise, 0.2f);
    EXPECT_NEAR(gains.back(), 1.0f, 0.01f) << "still holding down a second after the mix went quiet";
}

}  // namespace
}  // namespace stuntway
