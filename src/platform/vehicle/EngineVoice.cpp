/*
 * Turns one snapshot of the engine into a loop pitch and volume, keeping no state between calls.
 */
#include "platform/vehicle/EngineVoice.h"

#include <algorithm>

namespace stuntway {

namespace {
constexpr float kLoadPitch = 0.06f;
constexpr float kGearPitch = 0.025f;
constexpr float kLowestGearPitch = 0.85f;
constexpr float kShiftDipDepth = 0.45f;
}  // namespace

EngineVoice EngineVoiceFor(const EngineState& state) {
    const float revs = std::clamp(state.revs, 0.0f, 1.0f);
    const float load = std::clamp(state.load, 0.0f, 1.0f);
    // Each gear takes off 2.5 %, so the floor of 0.85 is reached at gear index 6.
    const float gearShade = std::max(1.0f - kGearPitch * static_cast<float>(std::max(state.gear, 0)), kLowestGearPitch);
    EngineVoice voice;
    voice.pitch = (0.7f + 1.3f * revs) * (1.0f + kLoadPitch * load) * gearShade;
    const float shift = std::clamp(state.sinceShift / kShiftDipSeconds, 0.0f, 1.0f);
    // Volume is scaled by 0.55 right at the shift, 0.775 after 0.075 s and 1 from 0.15 s on.
    const float dip = 1.0f - kShiftDipDepth * (1.0f - shift);
    voice.volume = std::clamp(0.25f + 0.5f * load + 0.25f * revs, 0.0f, 1.0f) * dip;
    return voice;
}

}  // namespace stuntway
