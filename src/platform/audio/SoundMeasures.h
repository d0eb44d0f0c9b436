#pragma once
// Measurements of sound as a listener would judge it, shared by the tests of the mix and by the
// report tool (stuntway-sound-report) that scripts/measure-mix runs over captured play: levels,
// levels per frequency band, and how long a stretch of music repeats exactly.
#include <array>
#include <span>
#include <vector>

namespace stuntway::measure {

/// 20 log10 of a linear level; -120 for silence.
double Db(double linear);

/// Whole-signal RMS and peak of interleaved samples, linear.
struct Levels {
    double rms = 0.0;
    double peak = 0.0;
};
Levels LevelsOf(std::span<const float> interleaved, int channels);

/// The three bands a mix is judged in: rumble and thumps, body, and hiss and shatter.
enum class Band { Low, Mid, High };
inline constexpr std::array<Band, 3> kBands = {Band::Low, Band::Mid, Band::High};
inline constexpr float kLowBandTop = 250.0f;
inline constexpr float kHighBandBottom = 2500.0f;
const char* BandName(Band band);

/// The mean of the channels of interleaved samples, as one channel.
std::vector<float> Mono(std::span<const float> interleaved, int channels);

/// `mono` split into the three bands (second-order filters; the three add up to the input).
std::array<std::vector<float>, 3> SplitBands(std::span<const float> mono, int sampleRate);

/// RMS of each band: over the whole signal, and over its loudest window of `windowSeconds`.
struct BandLevels {
    std::array<double, 3> whole{};
    std::array<double, 3> loudest{};
    double Whole(Band band) const { return whole[static_cast<std::size_t>(band)]; }
    double Loudest(Band band) const { return loudest[static_cast<std::size_t>(band)]; }
    /// The band whose loudest window is loudest: where a sound is heard.
    Band Strongest() const;
};
BandLevels BandLevelsOf(std::span<const float> mono, int sampleRate, float windowSeconds = 0.05f);

/// The longest stretch of `mono` that sounds again, unchanged, within `withinSeconds` of itself:
/// two stretches count as the same where every quarter second of them matches with a waveform
/// correlation of 0.98 or more. A loop is judged as played round and round, so a loop shorter
/// than `withinSeconds` repeats over its whole length.
struct Repeat {
    double seconds = 0.0;  ///< length of the repeated stretch (0: none)
    double lag = 0.0;      ///< how long after the first it comes again
};
Repeat LongestExactRepeat(std::span<const float> mono, int sampleRate, bool loops, double withinSeconds = 60.0);

/// The loudest band levels of a loop played at any of `pitches` (an engine across its revs).
BandLevels LoudestOverPitches(std::span<const float> loop, int sampleRate, std::span<const float> pitches);

/// `mono` played at `pitch` (as a source's pitch does: faster and higher), by linear
/// interpolation; a loop wraps round to fill `seconds`.
std::vector<float> Resampled(std::span<const float> mono, float pitch, bool loops, double seconds, int sampleRate);

}  // namespace stuntway::measure
