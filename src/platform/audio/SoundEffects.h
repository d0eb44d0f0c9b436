#pragma once
// The game's sound effects and the engine sound, each made by a short recipe; mono, mastered.
#include <vector>

namespace stuntway::synth {

/// Engine speed, in revolutions per minute, that the running-engine loop sounds at pitch 1.
inline constexpr float kEngineLoopRpm = 2205.0f;

std::vector<float> ButtonPress(int sampleRate);
std::vector<float> BrakeScreech(int sampleRate);
std::vector<float> FinishEffect(int sampleRate);
std::vector<float> GlassBreak(int sampleRate);
std::vector<float> Coins(int sampleRate);
std::vector<float> EngineStart(int sampleRate);
/// A whole number of engine cycles, so that it repeats without a seam.
std::vector<float> EngineLoop(int sampleRate);
/// A short clear tone for each step of the start countdown.
std::vector<float> CountdownBeep(int sampleRate);

}  // namespace stuntway::synth
