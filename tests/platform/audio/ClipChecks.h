#pragma once
// Measurements of clips that the audio tests share.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace stuntway::testing {

inline float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (std::int64_t f = 0; f < clip.Frames(); ++f) {
        for (int c = 0; c < clip.Channels(); ++c) peak = std::max(peak, std::abs(clip.Sample(f, c)));
    }
    return peak;
}

inline float Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (std::int64_t f = 0; f < clip.Frames(); ++f) {
        for (int c = 0; c < clip.Channels(); ++c)
            sum += static_cast<double>(clip.Sample(f, c)) * clip.Sample(f, c);
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.Frames() * clip.Channels())));
}

/// How well the clip runs on from its last frame into its first, as a loop does: the miss of
/// the first sample against a straight continuation of the last two, and the same miss at every
/// sample inside the clip (its 99.9th percentile), so a seam is judged against the clip's own
/// sharpest ordinary moments. A click at the seam misses by far more than that.
struct Seam {
    float miss = 0.0f;
    float interior = 0.0f;
};

inline Seam MeasureSeam(const AudioClip& clip, int channel) {
    const std::int64_t n = clip.Frames();
    auto x = [&](std::int64_t f) { return clip.Sample(((f % n) + n) % n, channel); };
    auto miss = [&](std::int64_t f) { return std::abs(x(f) - (2.0f * x(f - 1) - x(f - 2))); };
    std::vector<float> interior;
    for (std::int64_t f = 2; f < n; ++f) interior.push_back(miss(f));
    const auto at = interior.begin() + static_cast<std::ptrdiff_t>(interior.size() * 999 / 1000);
    std::nth_element(interior.begin(), at, interior.end());
    return {std::max(miss(0), miss(1)), *at};
}

/// A sine tone clip, for device tests.
inline ClipPtr Tone(std::string name, double seconds, int sampleRate = 8000, float hz = 440.0f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                                     static_cast<float>(sampleRate));
    }
    return AudioClip::Make({.name = std::move(name), .sampleRate = sampleRate}, std::move(samples));
}

}  // namespace stuntway::testing
