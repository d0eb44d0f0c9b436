#include "platform/audio/SynthDsp.h"

#include "platform/audio/Limiter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace stuntway::synth {

namespace {

// The state lives in locals for the length of a block: written through `data`, members could
// alias it, and the compiler would then reload them for every sample.
template <bool kKeepHigh>
void FilterBlock(float* data, std::size_t count, float f, float damping, float& lowState, float& bandState) {
    float low = lowState, band = bandState;
    for (std::size_t i = 0; i < count; ++i) {
        low += f * band;
        const float high = data[i] - low - damping * band;
        band += f * high;
        data[i] = kKeepHigh ? high : low;
    }
    lowState = low;
    bandState = band;
}

// The polyBLEP correction around a discontinuity at phase 0 (t in 0..1, dt = phase step).
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One cycle of sine, read with linear interpolation: far cheaper than sin and clean to -90 dB.
float SineTable(float phase) {
    constexpr int kSize = 2048;
    static const auto table = [] {
        std::array<float, kSize + 1> values{};
        for (int i = 0; i <= kSize; ++i)
            values[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
        return values;
    }();
    const float position = phase * kSize;
    const auto index = static_cast<std::size_t>(position);
    const float fraction = position - static_cast<float>(index);
    return table[index] + fraction * (table[index + 1] - table[index]);
}

}  // namespace

float Oscillator::Next(float step) {
    float out = 0.0f;
    Fill(&out, 1, step);
    return out;
}

void Oscillator::Fill(float* out, std::size_t count, float step) {
    // The wave is chosen once a block, so that each inner loop is short and branch-light.
    auto run = [&](auto sample) {
        float phase = phase_;
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = sample(phase);
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
        }
        phase_ = phase;
    };
    switch (wave_) {
        case Wave::Sine:
            run([](float p) { return SineTable(p); });
            break;
        case Wave::Triangle:
            run([](float p) { return 4.0f * std::abs(p - 0.5f) - 1.0f; });
            break;
        case Wave::Saw:
            run([step](float p) { return 2.0f * p - 1.0f - PolyBlep(p, step); });
            break;
        case Wave::Square:
            run([step, width = pulseWidth_](float p) {
                const float down = p >= width ? p - width : p + 1.0f - width;
                return (p < width ? 1.0f : -1.0f) + PolyBlep(p, step) - PolyBlep(down, step);
            });
            break;
        case Wave::Noise:
            for (std::size_t i = 0; i < count; ++i) out[i] = rng_.Bipolar();
            break;
    }
}

void Svf::LowpassBlock(float* data, std::size_t count, float f) {
    FilterBlock<false>(data, count, f, damping_, low_, band_);
}

void Svf::HighpassBlock(float* data, std::size_t count, float f) {
    FilterBlock<true>(data, count, f, damping_, low_, band_);
}

float Svf::Coefficient(float cutoffHz, float sampleRate) {
    // The plain Chamberlin form is stable below about a sixth of the sample rate.
    return 2.0f * std::sin(std::numbers::pi_v<float> * std::min(cutoffHz, sampleRate / 6.0f) / sampleRate);
}

Svf::Out Svf::Next(float in, float f) {
    low_ += f * band_;
    const float high = in - low_ - damping_ * band_;
    band_ += f * high;
    return {low_, band_, high};
}

float Adsr::At(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    auto heldLevel = [this](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < held) return heldLevel(t);
    if (release <= 0.0f || t >= held + release) return 0.0f;
    const float r = (t - held) / release;
    // A squared fall sounds like a natural ring-out and still ends exactly at zero.
    return heldLevel(held) * (1.0f - r) * (1.0f - r);
}

namespace {

// Runs the limiter over `samples` as the bus would: a loop goes round twice, the second time
// round entering with the state its end leaves, and the look-ahead's delay is taken back out.
void LimitPeaks(std::span<float> samples, int channels, int sampleRate, float ceiling, bool loops) {
    Limiter limiter(channels, sampleRate, {.ceiling = ceiling});
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t delay = limiter.LatencyFrames() * width;
    std::vector<float> feed;
    if (loops) feed.assign(samples.begin(), samples.end());
    feed.insert(feed.end(), samples.begin(), samples.end());
    if (loops) {
        for (std::size_t i = 0; i < delay; ++i) feed.push_back(samples[i % samples.size()]);
    } else {
        feed.resize(feed.size() + delay, 0.0f);
    }
    limiter.Process(feed);
    std::copy_n(feed.end() - static_cast<std::ptrdiff_t>(samples.size()), samples.size(), samples.begin());
}

}  // namespace

void Master(std::span<float> samples, int channels, int sampleRate, Loudness loudness, bool loops) {
    if (samples.empty()) return;
    // Energy is summed in blocks of about 8 ms and the loudest window found block by block:
    // exact enough for loudness, and a single cheap pass over the samples.
    constexpr std::size_t kBlock = 256;
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t blockSamples = kBlock * width;
    std::vector<double> blocks((samples.size() + blockSamples - 1) / blockSamples);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t end = std::min(samples.size(), (b + 1) * blockSamples);
        float sum = 0.0f;
        for (std::size_t i = b * blockSamples; i < end; ++i) sum += samples[i] * samples[i];
        blocks[b] = sum;
    }
    const std::size_t window =
        std::clamp<std::size_t>(static_cast<std::size_t>(0.4 * sampleRate) / kBlock, 1, blocks.size());
    double running = 0.0;
    double loudest = 0.0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        running += blocks[b];
        if (b >= window) running -= blocks[b - window];
        loudest = std::max(loudest, running);
    }
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    const double windowSamples = static_cast<double>(std::min(samples.size(), window * blockSamples));
    const double rms = std::sqrt(loudest / windowSamples);
    if (rms <= 0.0) return;
    const float toLoudness = static_cast<float>(loudness.windowRms / rms);
    const float gain = loudness.limitPeaks ? toLoudness : std::min(toLoudness, loudness.maxPeak / peak);
    for (float& s : samples) s *= gain;
    if (loudness.limitPeaks && peak * gain > loudness.maxPeak) {
        LimitPeaks(samples, channels, sampleRate, loudness.maxPeak, loops);
    }
}

void TrimTail(std::vector<float>& samples, int channels, int sampleRate) {
    constexpr float kFloor = 0.003f;
    const auto width = static_cast<std::size_t>(channels);
    std::size_t frames = samples.size() / width;
    while (frames > 0) {
        bool quiet = true;
        for (std::size_t c = 0; c < width; ++c)
            quiet = quiet && std::abs(samples[(frames - 1) * width + c]) < kFloor;
        if (!quiet) break;
        --frames;
    }
    const auto fade = static_cast<std::size_t>(sampleRate / 20);
    frames = std::min(samples.size() / width, frames + fade);
    samples.resize(frames * width);
    for (std::size_t i = 0; i < std::min(fade, frames); ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        for (std::size_t c = 0; c < width; ++c) samples[(frames - 1 - i) * width + c] *= gain;
    }
}

}  // namespace stuntway::synth
