#pragma once
#include <chrono>

namespace stuntway {

/// Force feedback on the desktop: the nearest thing to a phone's vibrator.
class Rumble {
public:
    virtual ~Rumble() = default;
    /// Starts a rumble of `duration`, replacing one in progress; nothing when no device can.
    virtual void Pulse(std::chrono::milliseconds duration) = 0;
};

}  // namespace stuntway
