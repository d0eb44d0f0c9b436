#pragma once
// The small signal-processing kit the synthesiser builds its sounds from: a repeatable noise
// source, band-limited oscillators, a state-variable filter, an envelope and the mastering step
// that sets every clip's loudness.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace stuntway::synth {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline float NoteHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

/// xorshift32: the same seed gives the same sound on every run and every machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// Uniform in -1..1.
    float Bipolar() { return static_cast<float>(Next()) / 2147483648.0f - 1.0f; }
    /// Uniform in 0..1.
    float Unit() { return static_cast<float>(Next()) / 4294967296.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One oscillator with a running phase; saw and square are band-limited (polyBLEP) so that
/// high notes do not alias into harsh tones.
class Oscillator {
public:
    Oscillator(Wave wave, float pulseWidth, std::uint32_t seed)
        : wave_(wave), pulseWidth_(pulseWidth), rng_(seed) {}
    /// The next sample for a frequency of `step` cycles per sample.
    float Next(float step);
    /// The next `count` samples at one frequency.
    void Fill(float* out, std::size_t count, float step);

private:
    Wave wave_;
    float pulseWidth_;
    float phase_ = 0.0f;
    Rng rng_;
};

/// Chamberlin state-variable filter; the cutoff may change from sample to sample.
class Svf {
public:
    explicit Svf(float resonance = 0.7f) : damping_(1.0f / resonance) {}
    struct Out {
        float low, band, high;
    };
    /// The tuning coefficient for `cutoffHz`; worth keeping while the cutoff holds still.
    static float Coefficient(float cutoffHz, float sampleRate);
    Out Next(float in, float coefficient);
    Out Next(float in, float cutoffHz, float sampleRate) {
        return Next(in, Coefficient(cutoffHz, sampleRate));
    }
    /// Filters `count` samples in place, keeping the low-pass or the high-pass output.
    void LowpassBlock(float* data, std::size_t count, float coefficient);
    void HighpassBlock(float* data, std::size_t count, float coefficient);

private:
    float damping_;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

/// Attack, decay, sustain level, release; times in seconds.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    /// Level at `t` seconds of a note held for `held` seconds (release follows the hold).
    float At(float t, float held) const;
    /// Length of the sound of a note held for `held` seconds.
    float Length(float held) const { return held + release; }
};

/// A close, cheap stand-in for tanh (a Pade form, exact at 0 and held to -1..1).
inline float SoftClip(float x) {
    if (x <= -3.0f) return -1.0f;
    if (x >= 3.0f) return 1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

/// Soft saturation of `x` (about -1..1) by `amount`; 0 leaves it clean, and 1 in stays 1 out.
inline float Drive(float x, float amount) {
    return amount <= 0.0f ? x : SoftClip(x * amount) / SoftClip(amount);
}

/// How loud a finished clip should be, as the RMS of its loudest 0.4 s (so short effects and
/// long tunes are measured alike); the peak is then held at `maxPeak` at most.
struct Loudness {
    float windowRms = 0.15f;
    float maxPeak = 0.94f;
    /// Reach windowRms by holding the loudest peaks down to maxPeak (the master bus's limiter)
    /// rather than by staying quieter: for tunes that carry a screen alone.
    bool limitPeaks = false;
};

/// Scales interleaved `samples` (of `channels`) to `loudness`; `loops` says that the samples
/// run on from their end into their start, which the peak limiting keeps seamless.
void Master(std::span<float> samples, int channels, int sampleRate, Loudness loudness, bool loops = false);

/// Cuts a mastered clip that plays once after its last sound above -50 dBFS, ending it with a
/// short fade so that the cut is not heard.
void TrimTail(std::vector<float>& samples, int channels, int sampleRate);

}  // namespace stuntway::synth
