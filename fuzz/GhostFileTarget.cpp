/*
 * Decodes arbitrary bytes as a ghost recording and aborts when the outcome breaks a rule; a
 * refusal ends the run normally, while a decoded recording is checked, encoded and decoded again.
 */
#include "GhostFileTarget.h"

#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "track/GhostRecording.h"

namespace stuntway::fuzz {

namespace {
// One NaN or infinite component, in position or rotation, fails the whole pose.
bool Finite(const game::Pose& pose) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(pose.position[i])) return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(pose.rotation[i])) return false;
    }
    return true;
}
}  // namespace

int DecodeGhostFile(const std::uint8_t* data, std::size_t size) {
    std::string whyNot;
    const auto ghost = game::GhostRecording::Decode(std::span(data, size), whyNot);
    if (!ghost) {
        // A refusal has to say why, so an empty reason counts as a failure.
        if (whyNot.empty()) std::abort();
        return 0;
    }
    if (ghost->SampleCount() == 0) std::abort();
    for (const game::Pose& pose : ghost->Samples()) {
        if (!Finite(pose)) std::abort();
    }
    const auto bytes = ghost->Encode();
    const auto again = game::GhostRecording::Decode(bytes, whyNot);
    if (!again || again->SampleCount() != ghost->SampleCount()) std::abort();
    return 0;
}

}  // namespace stuntway::fuzz
