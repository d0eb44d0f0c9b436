/*
 * Builds and shapes mono float buffers for sound effects. A recipe can start from a silent buffer
 * of fixed length, add sounds and ringing partials into it, filter or fade the result, and pass it
 * last through the mastering step that sets its level. Adding never lengthens the buffer, so its
 * first size decides how long the effect is.
 */
#include "platform/audio/EffectKit.h"

#include <algorithm>
#include <cmath>

namespace stuntway::synth {

std::vector<float> Silence(float seconds, int sampleRate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
}

void MixAt(std::vector<float>& out, const std::vector<float>& sound, float atSeconds, float gain,
           int sampleRate) {
    // Both factors are truncated to a whole frame, and the time must not be negative: 0.5 s at
    // 44100 Hz starts at frame 22050.
    const auto start = static_cast<std::size_t>(atSeconds * static_cast<float>(sampleRate));
    for (std::size_t i = 0; i < sound.size() && start + i < out.size(); ++i)
        out[start + i] += gain * sound[i];
}

void AddRinging(std::vector<float>& out, std::size_t start, float hz, float level, float decaySeconds,
                int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    // A partial close to or above half the sample rate would alias, so it is left out: at 44100 Hz
    // the limit is 19845 Hz.
    if (hz >= rate * 0.45f) return;
    const float w = kTwoPi * hz / rate;
    // Rests on sin((n+1)w) = 2 cos(w) sin(nw) - sin((n-1)w), which is why the pair starts as
    // sin(0) and sin(w).
    const float k = 2.0f * std::cos(w);
    const float fall = std::exp(-1.0f / (decaySeconds * rate));
    float previous = 0.0f;
    float current = std::sin(w);
    float envelope = level;
    // After six decay times the envelope is at e^-6, about 0.0025 of the level, so stopping there
    // is not heard.
    const auto frames = static_cast<std::size_t>(decaySeconds * 6.0f * rate);
    for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
        // A 2 ms rise keeps the onset from clicking.
        const float rise = std::min(1.0f, static_cast<float>(i) / (0.002f * rate));
        out[start + i] += envelope * rise * current;
        const float next = k * current - previous;
        previous = current;
        current = next;
        envelope *= fall;
    }
}

void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds, int sampleRate) {
    const auto in =
        std::min(samples.size(), static_cast<std::size_t>(inSeconds * static_cast<float>(sampleRate)));
    const auto out =
        std::min(samples.size(), static_cast<std::size_t>(outSeconds * static_cast<float>(sampleRate)));
    // The outermost sample becomes exactly 0. A fade of zero frames skips its loop and so never
    // divides by zero.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void LowpassInPlace(std::vector<float>& samples, float cutoffHz, int passes, int sampleRate) {
    Svf filter(0.8f);
    // Running round a loop more than once leaves the filter in the state the loop's end hands
    // to its start, so the filtered loop has no seam.
    std::vector<float> source = samples;
    // Each pass reads the untouched copy, so more passes settle the filter state and do not filter
    // more deeply.
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = filter.Next(source[i], cutoffHz, static_cast<float>(sampleRate)).low;
        }
    }
}

std::vector<float> Finished(std::vector<float> samples, float windowRms, int sampleRate, bool limitPeaks) {
    Master(samples, 1, sampleRate, Loudness{.windowRms = windowRms, .maxPeak = kEffectPeak, .limitPeaks = limitPeaks});
    return samples;
}


}  // namespace stuntway::synth
