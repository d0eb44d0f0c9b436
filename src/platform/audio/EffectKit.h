#pragma once
// The pieces the effect recipes share: placing sounds in a clip, ringing partials, fades, a
// low-pass that keeps loops seamless, and the last step that sets an effect's level.
#include <cstddef>
#include <vector>

#include "platform/audio/SynthDsp.h"

namespace stuntway::synth {

/// Effects land on top of the music and the engine, and the device raises the whole mix: their
/// peaks stay this far below full scale so the sum leaves the master's limiter little to do.
inline constexpr float kEffectPeak = 0.7f;

std::vector<float> Silence(float seconds, int sampleRate);
/// Adds `sound` × `gain` into `out` from `atSeconds` on; what runs past the end is dropped.
void MixAt(std::vector<float>& out, const std::vector<float>& sound, float atSeconds, float gain, int sampleRate);
/// A decaying sine from `start`, made by rotation instead of calls to sin: the glass and the
/// bells need hundreds of these.
void AddRinging(std::vector<float>& out, std::size_t start, float hz, float level, float decaySeconds,
                int sampleRate);
/// Linear fades at both ends, so a clip that starts or stops mid-wave does not click.
void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds, int sampleRate);
/// A low-pass run `passes` times round the samples as a loop (see the definition).
void LowpassInPlace(std::vector<float>& samples, float cutoffHz, int passes, int sampleRate);
/// Masters a mono effect to `windowRms` with its peak at kEffectPeak at most: by lowering it as
/// a whole, or with `limitPeaks` by holding its few loudest peaks down (for smooth sounds such
/// as rushing air, whose odd noise peak would otherwise hold the whole sound back).
std::vector<float> Finished(std::vector<float> samples, float windowRms, int sampleRate, bool limitPeaks = false);

}  // namespace stuntway::synth
