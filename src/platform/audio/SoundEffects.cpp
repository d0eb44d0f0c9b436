#include "platform/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/EffectKit.h"
#include "platform/audio/Instrument.h"
#include "platform/audio/SynthDsp.h"

namespace stuntway::synth {

namespace {

// One combustion of the engine: a short thump of low harmonics and a breath of noise. `wrap`
// folds its tail back to the start, for the loop.
void AddFiring(std::vector<float>& out, std::size_t start, float level, float bodyHz, bool wrap, Rng& rng,
               int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    const auto frames = static_cast<std::size_t>(0.03f * rate);
    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t at = start + i;
        if (wrap) {
            at %= out.size();
        } else if (at >= out.size()) {
            break;
        }
        const float t = static_cast<float>(i) / rate;
        const float envelope = (1.0f - std::exp(-t / 0.0008f)) * std::exp(-t / 0.007f);
        const float body = std::sin(kTwoPi * bodyHz * t) + 0.5f * std::sin(kTwoPi * bodyHz * 2.03f * t) +
                           0.3f * std::sin(kTwoPi * bodyHz * 3.1f * t);
        out[at] += level * envelope * (body + 0.6f * rng.Bipolar());
    }
}

}  // namespace


std::vector<float> ButtonPress(int sampleRate) {
    const Instrument pop{.wave = Wave::Sine,
                         .envelope = {0.001f, 0.07f, 0.0f, 0.02f},
                         .pitchDrop = 10.0f,
                         .pitchDecay = 0.012f};
    const Instrument tick{
        .wave = Wave::Triangle, .envelope = {0.0005f, 0.025f, 0.0f, 0.01f}, .gain = 0.35f, .cutoff = 6000.0f};
    auto out = Silence(0.12f, sampleRate);
    MixAt(out, RenderNote(pop, 81.0f, 0.07f, sampleRate, 11), 0.0f, 1.0f, sampleRate);
    MixAt(out, RenderNote(tick, 93.0f, 0.025f, sampleRate, 12), 0.0f, 1.0f, sampleRate);
    return Finished(std::move(out), 0.10f, sampleRate);
}

std::vector<float> BrakeScreech(int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    auto out = Silence(1.1f, sampleRate);
    Rng rng(21);
    Svf band(9.0f);
    Svf wobble(0.7f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // The rubber slips and grips many times a second: a jittering, slowly falling squeal.
        const float jitter = wobble.Next(rng.Bipolar(), 25.0f, rate).low * 6.0f;
        const float hz = (2100.0f - 350.0f * t) * (1.0f + 0.025f * jitter);
        phase += hz / rate;
        phase -= std::floor(phase);
        const float tone = std::sin(kTwoPi * phase) + 0.25f * std::sin(2.0f * kTwoPi * phase);
        const float hiss = band.Next(rng.Bipolar(), hz, rate).band;
        const float envelope =
            std::min(1.0f, t / 0.05f) * (t > 0.7f ? std::max(0.0f, 1.0f - (t - 0.7f) / 0.4f) : 1.0f);
        out[i] = envelope * (0.55f * tone + 0.8f * hiss);
    }
    FadeEnds(out, 0.005f, 0.01f, sampleRate);
    return Finished(std::move(out), 0.11f, sampleRate);
}

std::vector<float> FinishEffect(int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    auto out = Silence(1.7f, sampleRate);
    Rng rng(31);
    Svf sweep(2.0f);
    const auto whooshFrames = static_cast<std::size_t>(0.55f * rate);
    for (std::size_t i = 0; i < whooshFrames; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(whooshFrames);
        const float hz = 400.0f * std::exp2(3.3f * u);
        out[i] += 0.9f * std::sin(std::numbers::pi_v<float> * u) * sweep.Next(rng.Bipolar(), hz, rate).band;
    }
    // A bright major arpeggio of bells: C6 E6 G6 C7, each with the bell's inharmonic partial.
    const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f};
    for (int n = 0; n < 4; ++n) {
        const auto start = static_cast<std::size_t>((0.12f + 0.08f * static_cast<float>(n)) * rate);
        const float hz = NoteHz(notes[n]);
        AddRinging(out, start, hz, 0.5f, 0.35f, sampleRate);
        AddRinging(out, start, hz * 2.76f, 0.15f, 0.12f, sampleRate);
        AddRinging(out, start, hz * 0.5f, 0.2f, 0.25f, sampleRate);
    }
    FadeEnds(out, 0.002f, 0.05f, sampleRate);
    return Finished(std::move(out), 0.15f, sampleRate);
}

std::vector<float> GlassBreak(int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    auto out = Silence(1.9f, sampleRate);
    Rng rng(41);
    // The body: the pane takes the car's weight with a dull knock, and cracks right across.
    Svf knock(0.8f);
    Svf crack(0.9f);
    Svf burst(0.8f);
    const auto impactFrames = static_cast<std::size_t>(1.0f * rate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < impactFrames; ++i) {
        const float t = static_cast<float>(i) / rate;
        phase += (140.0f + 120.0f * std::exp(-t / 0.02f)) / rate;
        phase -= std::floor(phase);
        const float noise = rng.Bipolar();
        out[i] += 0.8f * (1.0f - std::exp(-t / 0.001f)) * std::exp(-t / 0.05f) *
                  (std::sin(kTwoPi * phase) + 0.6f * knock.Next(noise, 500.0f, rate).band);
        out[i] += 1.3f * std::exp(-t / 0.015f) * crack.Next(noise, 2000.0f, rate).high;
        // Then the sheet bursts into a spray of fragments: a broad hiss that thins out.
        out[i] += 0.9f * std::min(1.0f, t / 0.01f) * std::exp(-t / 0.12f) * burst.Next(noise, 4200.0f, rate).band;
    }
    // Shards: many tiny inharmonic rings, thick at first and thinning out as pieces land and
    // settle over a second and a half, the tail of the shatter.
    for (int shard = 0; shard < 110; ++shard) {
        const float t = std::min(1.5f, 0.005f - 0.3f * std::log(1.0f - 0.99f * rng.Unit()));
        const float level = 0.25f * std::exp(-t / 0.5f) * rng.Range(0.3f, 1.0f);
        const auto start = static_cast<std::size_t>(t * rate);
        const float hz = rng.Range(2200.0f, 7500.0f);
        const float decay = rng.Range(0.02f, 0.09f);
        AddRinging(out, start, hz, level, decay, sampleRate);
        AddRinging(out, start, hz * rng.Range(1.4f, 2.3f), level * 0.5f, decay * 0.7f, sampleRate);
    }
    FadeEnds(out, 0.001f, 0.08f, sampleRate);
    return Finished(std::move(out), 0.16f, sampleRate);
}

std::vector<float> Coins(int sampleRate) {
    const Instrument coin{.wave = Wave::Square,
                          .pulseWidth = 0.5f,
                          .envelope = {0.002f, 0.25f, 0.0f, 0.05f},
                          .cutoff = 5000.0f};
    auto out = Silence(0.6f, sampleRate);
    // Three rising "ka-chings", as coins land one after another.
    for (int n = 0; n < 3; ++n) {
        const float at = 0.11f * static_cast<float>(n);
        const float lift = 2.0f * static_cast<float>(n);
        MixAt(out, RenderNote(coin, 83.0f + lift, 0.05f, sampleRate, 51), at, 0.5f, sampleRate);
        MixAt(out, RenderNote(coin, 88.0f + lift, 0.08f, sampleRate, 52), at + 0.055f, 0.55f, sampleRate);
    }
    FadeEnds(out, 0.001f, 0.03f, sampleRate);
    return Finished(std::move(out), 0.13f, sampleRate);
}

std::vector<float> EngineStart(int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    auto out = Silence(1.8f, sampleRate);
    Rng rng(61);
    Svf starterTone(0.7f);
    float starterPhase = 0.0f;
    const float crankEnd = 0.6f;
    const float starterEnd = crankEnd + 0.12f;
    // The starter motor turns the engine over against its compression: a whine that lurches.
    for (std::size_t i = 0; i < static_cast<std::size_t>(starterEnd * rate); ++i) {
        const float t = static_cast<float>(i) / rate;
        starterPhase += (95.0f + 30.0f * t) / rate;
        starterPhase -= std::floor(starterPhase);
        const float lurch = 0.55f + 0.45f * std::cos(kTwoPi * 8.5f * t);
        const float whine = starterTone.Next(2.0f * starterPhase - 1.0f, 700.0f, rate).low;
        const float fade = std::min(1.0f, t / 0.03f) * std::clamp((starterEnd - t) / 0.15f, 0.0f, 1.0f);
        out[i] += 0.5f * lurch * fade * whine;
    }
    // Then it catches: firings speed up to a short rev and settle to idle, fading out.
    double phase = 0.9;
    for (std::size_t i = static_cast<std::size_t>(crankEnd * rate); i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate - crankEnd;
        const float hz =
            t < 0.35f ? 15.0f + 95.0f * t / 0.35f : 45.0f + 65.0f * std::exp(-(t - 0.35f) / 0.2f);
        phase += hz / rate;
        if (phase < 1.0) continue;
        phase -= 1.0;
        const float level =
            std::clamp(1.2f - 0.9f * std::max(0.0f, t - 0.5f), 0.0f, 1.0f) * rng.Range(0.8f, 1.0f);
        AddFiring(out, i, level, 120.0f + hz, false, rng, sampleRate);
    }
    LowpassInPlace(out, 1400.0f, 1, sampleRate);
    FadeEnds(out, 0.002f, 0.25f, sampleRate);
    return Finished(std::move(out), 0.16f, sampleRate);
}

std::vector<float> EngineLoop(int sampleRate) {
    // Four cylinders, four strokes: two firings a revolution. The loop holds a whole number of
    // firings; when a firing is not a whole number of frames the firings fall on the nearest
    // frame, which keeps the loop's speed true to kEngineLoopRpm at any sample rate.
    constexpr std::size_t kFirings = 72;
    const double firingFrames = sampleRate * 30.0 / kEngineLoopRpm;
    std::vector<float> out(static_cast<std::size_t>(std::llround(firingFrames * kFirings)));
    Rng rng(71);
    const float cylinderLevel[] = {1.0f, 0.82f, 0.93f, 0.78f};
    const auto firingHz = static_cast<float>(sampleRate / firingFrames);
    for (std::size_t n = 0; n < kFirings; ++n) {
        const float level = cylinderLevel[n % 4] * rng.Range(0.9f, 1.0f);
        const auto start = static_cast<std::size_t>(std::llround(static_cast<double>(n) * firingFrames));
        AddFiring(out, start, level, 3.0f * firingHz, true, rng, sampleRate);
    }
    // A steady hum at the firing rate and at half of it (one revolution) under the pulses, in
    // whole cycles over the loop.
    const double revolutionsPerFrame = (kFirings / 2.0) / static_cast<double>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double revolution = static_cast<double>(i) * revolutionsPerFrame;
        const auto turn = static_cast<float>(revolution - std::floor(revolution));
        out[i] += 0.25f * std::sin(2.0f * kTwoPi * turn) + 0.1f * std::sin(kTwoPi * turn);
    }
    LowpassInPlace(out, 2000.0f, 2, sampleRate);
    // Under the effects and the music: the car is heard all race long, and what happens to it
    // must stand out over it.
    return Finished(std::move(out), 0.10f, sampleRate);
}

std::vector<float> CountdownBeep(int sampleRate) {
    // A bright tone with its octave, short enough to mark a step without blurring into the next.
    const Instrument tone{.wave = Wave::Triangle, .envelope = {0.002f, 0.16f, 0.0f, 0.04f}, .cutoff = 5000.0f};
    auto out = Silence(0.24f, sampleRate);
    MixAt(out, RenderNote(tone, 81.0f, 0.16f, sampleRate, 31), 0.0f, 1.0f, sampleRate);
    MixAt(out, RenderNote(tone, 93.0f, 0.1f, sampleRate, 32), 0.0f, 0.35f, sampleRate);
    return Finished(std::move(out), 0.13f, sampleRate);
}

}  // namespace stuntway::synth
