#include "platform/audio/StuntEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/EffectKit.h"
#include "platform/audio/SynthDsp.h"

namespace stuntway::synth {

namespace {

// A decaying sound is cut after this many of its decay times, some 70 dB down: no edge is heard.
constexpr float kDecays = 8.0f;

float Seconds(std::size_t frame, float rate) {
    return static_cast<float>(frame) / rate;
}

std::size_t Frames(float seconds, float rate) {
    return static_cast<std::size_t>(seconds * rate);
}

// A sine whose pitch falls from `fromHz` to `toHz` (a third of the way in `fallSeconds`), with a
// 2 ms rise and an exponential decay: the body of thumps and hits.
void AddThump(std::vector<float>& out, float at, float fromHz, float toHz, float fallSeconds, float decaySeconds,
              float level, float rate) {
    const std::size_t start = Frames(at, rate);
    const std::size_t frames = Frames(decaySeconds * kDecays, rate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        phase += (toHz + (fromHz - toHz) * std::exp(-t / fallSeconds)) / rate;
        phase -= std::floor(phase);
        const float envelope = (1.0f - std::exp(-t / 0.002f)) * std::exp(-t / decaySeconds);
        out[start + i] += level * envelope * std::sin(kTwoPi * phase);
    }
}

// Noise through a band-pass whose centre glides from `fromHz` to `toHz`, decaying: crunches,
// slaps and cracks.
void AddNoiseBurst(std::vector<float>& out, float at, float fromHz, float toHz, float decaySeconds, float level,
                   float resonance, Rng& rng, float rate) {
    Svf band(resonance);
    const std::size_t start = Frames(at, rate);
    const std::size_t frames = Frames(decaySeconds * kDecays, rate);
    for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / decaySeconds);
        const float envelope = (1.0f - std::exp(-t / 0.001f)) * std::exp(-t / decaySeconds);
        out[start + i] += level * envelope * band.Next(rng.Bipolar(), hz, rate).band;
    }
}

// Filters a loop as if it had been playing round and round: the second time round the filter
// enters with the state the loop's end leaves, so the filtered loop has no seam.
enum class Pass { Low, Band, High };
std::vector<float> FilteredLoop(const std::vector<float>& loop, Pass pass, float hz, float resonance, float rate) {
    Svf filter(resonance);
    const float coefficient = Svf::Coefficient(hz, rate);
    std::vector<float> out(loop.size());
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const auto o = filter.Next(loop[i], coefficient);
            out[i] = pass == Pass::Low ? o.low : pass == Pass::Band ? o.band : o.high;
        }
    }
    return out;
}

std::vector<float> Noise(std::size_t frames, std::uint32_t seed) {
    Rng rng(seed);
    std::vector<float> noise(frames);
    for (float& n : noise) n = rng.Bipolar();
    return noise;
}

}  // namespace

std::vector<float> Impact(int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    auto out = Silence(0.75f, sampleRate);
    Rng rng(81);
    // The chassis takes the blow: a low thump that sags in pitch.
    AddThump(out, 0.0f, 95.0f, 42.0f, 0.03f, 0.08f, 1.5f, rate);
    // Panels crumple: noise whose colour falls from bright to dull.
    AddNoiseBurst(out, 0.0f, 2400.0f, 650.0f, 0.05f, 1.6f, 1.1f, rng, rate);
    AddNoiseBurst(out, 0.035f, 1500.0f, 500.0f, 0.04f, 0.8f, 1.1f, rng, rate);
    // Sheet metal rings briefly at a few inharmonic partials.
    for (const float hz : {310.0f, 523.0f, 847.0f, 1290.0f, 1960.0f}) {
        AddRinging(out, Frames(0.002f, rate), hz * rng.Range(0.97f, 1.03f), 0.13f, rng.Range(0.05f, 0.14f),
                   sampleRate);
    }
    // Bits of trim and glass patter down after it.
    for (int n = 0; n < 9; ++n) {
        const float at = 0.07f + 0.35f * rng.Unit();
        AddRinging(out, Frames(at, rate), rng.Range(1800.0f, 4500.0f), 0.07f * (1.0f - at), 0.012f, sampleRate);
    }
    FadeEnds(out, 0.001f, 0.05f, sampleRate);
    return Finished(std::move(out), 0.17f, sampleRate);
}

std::vector<float> LandingThump(int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    auto out = Silence(0.6f, sampleRate);
    Rng rng(91);
    // Front wheels, then the rear a moment later: two deep thumps, the second softer.
    AddThump(out, 0.0f, 80.0f, 40.0f, 0.025f, 0.11f, 1.0f, rate);
    AddThump(out, 0.075f, 75.0f, 38.0f, 0.025f, 0.09f, 0.6f, rate);
    // The suspension bottoms out with a clunk; the tyres slap the road.
    AddNoiseBurst(out, 0.0f, 700.0f, 300.0f, 0.035f, 1.0f, 1.4f, rng, rate);
    AddNoiseBurst(out, 0.004f, 1800.0f, 1100.0f, 0.02f, 0.5f, 0.9f, rng, rate);
    AddNoiseBurst(out, 0.078f, 1600.0f, 1000.0f, 0.02f, 0.3f, 0.9f, rng, rate);
    FadeEnds(out, 0.001f, 0.06f, sampleRate);
    return Finished(std::move(out), 0.17f, sampleRate);
}

std::vector<float> WindLoop(int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    // Four seconds with gusts in whole cycles over it, so it loops without a seam.
    const std::size_t frames = Frames(4.0f, rate);
    const auto noise = Noise(frames, 101);
    const auto body = FilteredLoop(noise, Pass::Band, 700.0f, 0.9f, rate);
    const auto hiss = FilteredLoop(noise, Pass::High, 2800.0f, 0.7f, rate);
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float turn = static_cast<float>(i) / static_cast<float>(frames);
        const float gust = 0.8f + 0.12f * std::sin(kTwoPi * turn) + 0.08f * std::sin(kTwoPi * 3.0f * turn + 1.3f);
        const float flutter = 1.0f + 0.1f * std::sin(kTwoPi * 11.0f * turn);
        out[i] = gust * (0.5f * body[i] + 0.9f * flutter * hiss[i]);
    }
    return Finished(std::move(out), 0.13f, sampleRate);
}

std::vector<float> Whoosh(int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    auto out = Silence(1.0f, sampleRate);
    Rng rng(111);
    Svf sweep(1.6f), push(0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = Seconds(i, rate);
        // Swells for 0.4 s and passes over the rest.
        const float swell = u < 0.4f ? std::pow(u / 0.4f, 1.5f) : std::exp(-(u - 0.4f) / 0.16f);
        const float hz = u < 0.4f ? 350.0f * std::exp2(2.9f * u / 0.4f) : 2600.0f * std::exp2(-1.5f * (u - 0.4f) / 0.6f);
        const float noise = rng.Bipolar();
        out[i] = swell * (0.9f * sweep.Next(noise, hz, rate).band + 0.35f * push.Next(noise, 260.0f, rate).low);
    }
    FadeEnds(out, 0.005f, 0.08f, sampleRate);
    return Finished(std::move(out), 0.19f, sampleRate, true);
}

std::vector<float> RailRumble(int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    // Two seconds hold four rail joints and whole cycles of the wheels' hum.
    const std::size_t frames = Frames(2.0f, rate);
    const auto rumble = FilteredLoop(FilteredLoop(Noise(frames, 121), Pass::Low, 140.0f, 0.7f, rate), Pass::Low,
                                     140.0f, 0.7f, rate);
    const auto grind = FilteredLoop(Noise(frames, 122), Pass::Band, 1500.0f, 2.5f, rate);
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = Seconds(i, rate);
        const float hum = std::sin(kTwoPi * 95.0f * t) + 0.4f * std::sin(kTwoPi * 190.0f * t);
        out[i] = 2.2f * rumble[i] + 0.25f * hum + 0.25f * grind[i];
    }
    // A joint under each axle: clack, clack.
    Rng rng(123);
    for (int joint = 0; joint < 4; ++joint) {
        for (const float axle : {0.0f, 0.07f}) {
            const float at = 0.1f + 0.5f * static_cast<float>(joint) + axle;
            AddThump(out, at, 140.0f, 70.0f, 0.01f, 0.03f, 0.7f, rate);
            AddRinging(out, Frames(at, rate), rng.Range(1000.0f, 1200.0f), 0.25f, 0.02f, sampleRate);
        }
    }
    return Finished(std::move(out), 0.15f, sampleRate);
}

std::vector<float> RespawnCue(int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    auto out = Silence(1.1f, sampleRate);
    Rng rng(131);
    Svf air(0.8f);
    float phase = 0.0f;
    // A shimmer rises over 0.35 s, carried on a swell of soft noise.
    for (std::size_t i = 0; i < Frames(0.45f, rate); ++i) {
        const float t = Seconds(i, rate);
        phase += 300.0f * std::exp2(2.0f * std::min(t, 0.35f) / 0.35f) / rate;
        phase -= std::floor(phase);
        const float swell = std::min(1.0f, t / 0.35f) * (t > 0.35f ? std::max(0.0f, 1.0f - (t - 0.35f) / 0.1f) : 1.0f);
        const float tremolo = 0.75f + 0.25f * std::sin(kTwoPi * 18.0f * t);
        out[i] += swell * (0.45f * tremolo * std::sin(kTwoPi * phase) + 0.5f * air.Next(rng.Bipolar(), 900.0f, rate).band);
    }
    // Then three bright notes: E6, A6, E7, with the bell's upper partial.
    const float notes[] = {88.0f, 93.0f, 100.0f};
    for (int n = 0; n < 3; ++n) {
        const std::size_t start = Frames(0.33f + 0.07f * static_cast<float>(n), rate);
        AddRinging(out, start, NoteHz(notes[n]), 0.4f, 0.22f, sampleRate);
        AddRinging(out, start, NoteHz(notes[n]) * 2.0f, 0.1f, 0.1f, sampleRate);
    }
    FadeEnds(out, 0.003f, 0.06f, sampleRate);
    return Finished(std::move(out), 0.18f, sampleRate);
}

}  // namespace stuntway::synth
