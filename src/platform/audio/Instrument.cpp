#include "platform/audio/Instrument.h"

#include <algorithm>
#include <array>

namespace stuntway::synth {

namespace {
constexpr std::size_t kBlock = 16;
}

std::vector<float> RenderNote(const Instrument& instrument, float midiNote, float heldSeconds, int sampleRate,
                              std::uint32_t seed) {
    const float rate = static_cast<float>(sampleRate);
    const auto frames = static_cast<std::size_t>(instrument.envelope.Length(heldSeconds) * rate) + 1;
    std::vector<float> out(frames);
    Oscillator main(instrument.wave, instrument.pulseWidth, seed);
    Oscillator twin(instrument.wave, instrument.pulseWidth, seed * 7919u + 1u);
    Rng noise(seed ^ 0x5bd1e995u);
    Svf lowpass(instrument.resonance);
    Svf highpass(0.7f);
    const float baseHz = NoteHz(midiNote);
    const float twinRatio = std::exp2(instrument.detuneCents / 1200.0f);
    // The pitch and filter envelopes fall exponentially, stepped once a block.
    const float pitchFall = std::exp(-static_cast<float>(kBlock) / (instrument.pitchDecay * rate));
    const float filterFall = std::exp(-static_cast<float>(kBlock) / (instrument.filterDecay * rate));
    float pitchEnv = instrument.pitchDrop;
    float filterEnv = instrument.cutoffEnvelope;
    const float highpassCoefficient = Svf::Coefficient(instrument.highpass, rate);
    std::array<float, kBlock> signal{};
    std::array<float, kBlock> twinSignal{};
    for (std::size_t start = 0; start < frames; start += kBlock) {
        const std::size_t count = std::min(kBlock, frames - start);
        const float t = static_cast<float>(start) / rate;
        // Pitch, cutoff and envelope move slowly next to the signal, so they are worked out
        // once a block (under half a millisecond), which keeps exp2 and sin off the hot path.
        float semitones = pitchEnv;
        if (instrument.vibrato > 0.0f && t > 0.15f) {
            semitones += instrument.vibrato * std::sin(kTwoPi * instrument.vibratoRate * t);
        }
        const float step = baseHz * (semitones == 0.0f ? 1.0f : std::exp2(semitones / 12.0f)) / rate;
        float* s = signal.data();
        main.Fill(s, count, step);
        if (instrument.detuneCents != 0.0f) {
            twin.Fill(twinSignal.data(), count, step * twinRatio);
            for (std::size_t i = 0; i < count; ++i) s[i] = 0.5f * (s[i] + twinSignal[i]);
        }
        if (instrument.noise > 0.0f) {
            for (std::size_t i = 0; i < count; ++i) s[i] += instrument.noise * (noise.Bipolar() - s[i]);
        }
        if (instrument.highpass > 0.0f) {
            highpass.HighpassBlock(s, count, highpassCoefficient);
        }
        if (instrument.cutoff > 0.0f) {
            lowpass.LowpassBlock(s, count, Svf::Coefficient(instrument.cutoff + filterEnv, rate));
        }
        if (instrument.drive > 0.0f) {
            for (std::size_t i = 0; i < count; ++i) s[i] = Drive(s[i], instrument.drive);
        }
        // The envelope runs in straight lines between block ends: exact at every corner that
        // falls on a block edge and a few samples off elsewhere, which no one hears.
        const float from = instrument.envelope.At(t, heldSeconds) * instrument.gain;
        const float to =
            instrument.envelope.At(static_cast<float>(start + count) / rate, heldSeconds) * instrument.gain;
        const float slope = (to - from) / static_cast<float>(count);
        for (std::size_t i = 0; i < count; ++i)
            out[start + i] = s[i] * (from + slope * static_cast<float>(i));
        pitchEnv *= pitchFall;
        filterEnv *= filterFall;
    }
    return out;
}

}  // namespace stuntway::synth
