/*
 * Measures rendered audio: peak and RMS levels, loudness in three frequency bands, and the longest
 * passage that comes back unchanged. The band measures run through SplitBands, and
 * LoudestOverPitches first replays a loop with Resampled at each pitch and hands the result to
 * BandLevelsOf. The repeat search works in two stages on a downsampled copy: CandidateLags ranks
 * lags by the loudness envelope, then LongestMatchingRun checks the waveform around each one. The
 * functions share no state, and empty audio gives default or empty results.
 */
#include "platform/audio/SoundMeasures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/audio/SynthDsp.h"

namespace stuntway::measure {

// The floor meets the curve, since 20 * log10(1e-6) is exactly -120, and it keeps zero and
// negative input away from the logarithm. 0.5 gives about -6 dB.
double Db(double linear) {
    return linear > 1e-6 ? 20.0 * std::log10(linear) : -120.0;
}

// Samples of all channels are pooled into one peak and one RMS; the channel count serves only as a
// validity check.
Levels LevelsOf(std::span<const float> interleaved, int channels) {
    Levels levels;
    if (interleaved.empty() || channels < 1) return levels;
    double sum = 0.0;
    for (const float s : interleaved) {
        sum += static_cast<double>(s) * s;
        levels.peak = std::max(levels.peak, static_cast<double>(std::abs(s)));
    }
    levels.rms = std::sqrt(sum / static_cast<double>(interleaved.size()));
    return levels;
}

const char* BandName(Band band) {
    switch (band) {
        case Band::Low: return "low";
        case Band::Mid: return "mid";
        case Band::High: return "high";
    }
    return "?";
}

// Averages each frame, so the mix can't peak above its loudest channel. An incomplete last frame
// is dropped: 7 samples in 2 channels give 3 frames. A channel count below 1 is treated as 1.
std::vector<float> Mono(std::span<const float> interleaved, int channels) {
    const auto width = static_cast<std::size_t>(std::max(1, channels));
    std::vector<float> mono(interleaved.size() / width);
    for (std::size_t f = 0; f < mono.size(); ++f) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < width; ++c) sum += interleaved[f * width + c];
        mono[f] = sum / static_cast<float>(width);
    }
    return mono;
}

std::array<std::vector<float>, 3> SplitBands(std::span<const float> mono, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    synth::Svf low(0.7f), high(0.7f);
    // The band edges stay fixed, so the coefficients are worked out once rather than for each
    // sample.
    const float lowCoefficient = synth::Svf::Coefficient(kLowBandTop, rate);
    const float highCoefficient = synth::Svf::Coefficient(kHighBandBottom, rate);
    std::array<std::vector<float>, 3> bands;
    for (auto& band : bands) band.resize(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const float l = low.Next(mono[i], lowCoefficient).low;
        const float h = high.Next(mono[i], highCoefficient).high;
        bands[0][i] = l;
        // The middle band is whatever the two filters leave, so the three bands add up to the
        // input again, apart from rounding.
        bands[1][i] = mono[i] - l - h;
        bands[2][i] = h;
    }
    return bands;
}

// The position in `loudest` doubles as an index into kBands, so both must keep the order in which
// SplitBands fills its bands. On a tie the earlier band wins.
Band BandLevels::Strongest() const {
    const auto at = std::max_element(loudest.begin(), loudest.end()) - loudest.begin();
    return kBands[static_cast<std::size_t>(at)];
}

BandLevels BandLevelsOf(std::span<const float> mono, int sampleRate, float windowSeconds) {
    BandLevels levels;
    if (mono.empty()) return levels;
    const auto bands = SplitBands(mono, sampleRate);
    // Clamping to the clip's length guarantees at least one full window, even when the clip is
    // shorter than the window asked for.
    const auto window = std::clamp<std::size_t>(static_cast<std::size_t>(windowSeconds * static_cast<float>(sampleRate)),
                                                1, mono.size());
    for (std::size_t b = 0; b < bands.size(); ++b) {
        double total = 0.0, running = 0.0, best = 0.0;
        for (std::size_t i = 0; i < bands[b].size(); ++i) {
            const double energy = static_cast<double>(bands[b][i]) * bands[b][i];
            total += energy;
            running += energy;
            // The sum slides instead of being added up afresh: with a window of 3, reaching sample
            // 3 drops sample 0 and leaves samples 1 to 3.
            if (i >= window) running -= static_cast<double>(bands[b][i - window]) * bands[b][i - window];
            // Windows still filling up at the start don't count.
            if (i + 1 >= window) best = std::max(best, running);
        }
        levels.whole[b] = std::sqrt(total / static_cast<double>(mono.size()));
        levels.loudest[b] = std::sqrt(std::max(0.0, best) / static_cast<double>(window));
    }
    return levels;
}

namespace {

// Music is compared at 2 kHz: the notes and beats that make a passage recognisable lie below
// 1 kHz, and the search costs a sixteenth of what it would at the clip's own rate.
constexpr double kCompareRate = 2000.0;
// Matches are counted in whole blocks, so a repeat's length comes out in steps of about a quarter
// of a second.
constexpr double kBlockSeconds = 0.25;
constexpr double kSameCorrelation = 0.98;
// Repeats closer than this are the beat, not a passage.
constexpr double kShortestLag = 1.0;
// Sets both the envelope's step and how far either side of a candidate lag the waveform is
// searched.
constexpr double kEnvelopeSeconds = 0.01;
// Bounds the costly stage: at 2 kHz each candidate is tried at 41 lags (20 either side), so at
// most 984 waveform comparisons are run.
constexpr std::size_t kCandidateLags = 24;

// Averaging each group softens what lies above the new rate's reach. Groups are whole samples, so
// `rate` returns the true result: 44100 Hz gives groups of 22 and about 2004.5 Hz, and later lags
// must be converted with that.
std::vector<float> Downsampled(std::span<const float> mono, int sampleRate, double& rate) {
    const auto group = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / kCompareRate));
    rate = static_cast<double>(sampleRate) / static_cast<double>(group);
    std::vector<float> out(mono.size() / group);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < group; ++k) sum += mono[i * group + k];
        out[i] = sum / static_cast<float>(group);
    }
    return out;
}

// Lags (in samples of `y`) at which the loudness envelope most resembles itself: where an exact
// repeat can be, found cheaply before the waveform is compared.
std::vector<std::size_t> CandidateLags(const std::vector<float>& y, double rate, std::size_t shortest,
                                       std::size_t longest) {
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(kEnvelopeSeconds * rate));
    std::vector<double> envelope(y.size() / step);
    for (std::size_t b = 0; b < envelope.size(); ++b) {
        double sum = 0.0;
        for (std::size_t k = 0; k < step; ++k) sum += static_cast<double>(y[b * step + k]) * y[b * step + k];
        envelope[b] = std::sqrt(sum / static_cast<double>(step));
    }
    const double mean = envelope.empty() ? 0.0 : std::accumulate(envelope.begin(), envelope.end(), 0.0) / static_cast<double>(envelope.size());
    // Without the mean removed, any two stretches of steady loudness would correlate highly,
    // whatever their rhythm.
    for (double& e : envelope) e -= mean;
    const std::size_t first = shortest / step;
    const std::size_t last = std::min(longest / step, envelope.size() > 1 ? envelope.size() - 1 : 0);
    // The spare entry past `last`, and the entries below `first`, stay at -1, so the peak test can
    // read both neighbours and a lag at either end of the range can still be a peak.
    std::vector<double> score(last + 2, -1.0);
    for (std::size_t lag = first; lag <= last; ++lag) {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (std::size_t i = lag; i < envelope.size(); ++i) {
            ab += envelope[i] * envelope[i - lag];
            aa += envelope[i] * envelope[i];
            bb += envelope[i - lag] * envelope[i - lag];
        }
        // Dividing by the energy of both stretches keeps long lags, which have fewer pairs to sum,
        // comparable with short ones.
        score[lag] = aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : -1.0;
    }
    std::vector<std::size_t> peaks;
    for (std::size_t lag = std::max<std::size_t>(first, 1); lag <= last; ++lag) {
        if (score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) peaks.push_back(lag);
    }
    std::sort(peaks.begin(), peaks.end(), [&](std::size_t a, std::size_t b) { return score[a] > score[b]; });
    if (peaks.size() > kCandidateLags) peaks.resize(kCandidateLags);
    // Back from envelope steps to samples of `y`.
    for (std::size_t& lag : peaks) lag *= step;
    return peaks;
}

// The longest run of consecutive blocks of `y` that match the blocks `lag` samples earlier.
std::size_t LongestMatchingRun(const std::vector<float>& y, std::size_t lag, std::size_t block) {
    std::size_t best = 0, run = 0;
    for (std::size_t start = lag; start + block <= y.size(); start += block) {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (std::size_t i = start; i < start + block; ++i) {
            ab += static_cast<double>(y[i]) * y[i - lag];
            aa += static_cast<double>(y[i]) * y[i];
            bb += static_cast<double>(y[i - lag]) * y[i - lag];
        }
        // Silence matches silence, but nobody hears that as a repeat.
        const double quiet = 1e-6 * static_cast<double>(block);
        const bool same = aa > quiet && bb > quiet && ab / std::sqrt(aa * bb) >= kSameCorrelation;
        run = same ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

}  // namespace

Repeat LongestExactRepeat(std::span<const float> mono, int sampleRate, bool loops, double withinSeconds) {
    double rate = 0.0;
    std::vector<float> y = Downsampled(mono, sampleRate, rate);
    if (y.empty()) return {};
    if (loops) {
        // Round the loop until a minute's worth of lags fits behind its last sample.
        const std::size_t length = y.size();
        // Even at the longest lag, a full loop length is left to compare. A 30 second loop
        // searched within 60 therefore finds itself again at a lag of 30 seconds.
        const auto wanted = length + static_cast<std::size_t>(withinSeconds * rate) + 1;
        for (std::size_t i = length; i < wanted; ++i) y.push_back(y[i % length]);
    }
    const auto shortest = static_cast<std::size_t>(kShortestLag * rate);
    // "Within" is strict: a tune of exactly a minute comes round after its minute.
    const auto longest = static_cast<std::size_t>(withinSeconds * rate) - 1;
    const auto block = static_cast<std::size_t>(kBlockSeconds * rate);
    Repeat found;
    for (const std::size_t candidate : CandidateLags(y, rate, shortest, longest)) {
        // The envelope's step blurs the lag: the waveform decides within it.
        const auto slack = static_cast<std::size_t>(kEnvelopeSeconds * rate);
        for (std::size_t lag = candidate > slack ? candidate - slack : 1; lag <= candidate + slack; ++lag) {
            // The slack can reach past the limits, and CandidateLags rounds its shortest lag down
            // to a whole step.
            if (lag < shortest || lag > longest) continue;
            const double seconds = static_cast<double>(LongestMatchingRun(y, lag, block) * block) / rate;
            // Only a strictly longer run replaces the find, so on a tie the candidate with the
            // better envelope score stays.
            if (seconds > found.seconds) found = {seconds, static_cast<double>(lag) / rate};
        }
    }
    return found;
}

// Each band keeps its own maximum, so the result can combine levels from different pitches and
// need not describe any single one.
BandLevels LoudestOverPitches(std::span<const float> loop, int sampleRate, std::span<const float> pitches) {
    BandLevels loudest;
    for (const float pitch : pitches) {
        const auto levels = BandLevelsOf(Resampled(loop, pitch, true, 2.0, sampleRate), sampleRate);
        for (std::size_t b = 0; b < loudest.loudest.size(); ++b) {
            loudest.loudest[b] = std::max(loudest.loudest[b], levels.loudest[b]);
            loudest.whole[b] = std::max(loudest.whole[b], levels.whole[b]);
        }
    }
    return loudest;
}

// Reads between samples by linear interpolation. Pitch 2 steps over every other sample and sounds
// an octave higher, while a loop still fills `seconds`; a clip that doesn't loop may end sooner.
std::vector<float> Resampled(std::span<const float> mono, float pitch, bool loops, double seconds, int sampleRate) {
    std::vector<float> out;
    if (mono.empty() || pitch <= 0.0f) return out;
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    out.reserve(frames);
    const auto n = static_cast<double>(mono.size());
    for (std::size_t i = 0; i < frames; ++i) {
        // Multiplying from `i` rather than adding up steps keeps rounding errors from building up.
        double at = static_cast<double>(i) * pitch;
        // The last sample has no successor to blend with unless the sound loops.
        if (!loops && at >= n - 1.0) break;
        at = std::fmod(at, n);
        const auto index = static_cast<std::size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(index));
        // The index wraps so that a loop's last sample blends into its first. With 4 samples at
        // pitch 1.5, frame 3 lands on 4.5, which wraps to 0.5, halfway between samples 0 and 1.
        const float next = mono[(index + 1) % mono.size()];
        out.push_back(mono[index] + fraction * (next - mono[index]));
    }
    return out;
}

}  // namespace stuntway::measure
