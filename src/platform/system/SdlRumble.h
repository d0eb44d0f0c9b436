#pragma once
#include "platform/system/Rumble.h"

namespace stuntway {

/// Rumbles the first open SDL game controller at full strength. Does nothing when SDL's game
/// controller subsystem is not running or no controller is open; who opens controllers is the
/// input layer's business.
class SdlRumble final : public Rumble {
public:
    /// Longer requests are cut to this, so a bad value cannot leave a pad shaking.
    static constexpr std::chrono::milliseconds kMaxPulse{5000};

    void Pulse(std::chrono::milliseconds duration) override;
};

}  // namespace stuntway
