#pragma once
// Paces a windowed main loop where the display does not: with no vsync (many laptops, some
// drivers, virtual displays) a loop renders as fast as it can, and on a phone that is a hot
// battery. The pacer waits out the rest of each frame's share of a target rate, and drops to an
// idle rate while the scene allows it and no input has come for a while.
#include <chrono>
#include <functional>

namespace stuntway {

struct FramePacerSettings {
    /// Frames a second at full speed; 0 leaves full speed unpaced (a display that syncs paces it).
    double framesPerSecond = 60.0;
    /// Frames a second while idle; 0 or anything at or above a paced full rate means no idle rate.
    double idleFramesPerSecond = 30.0;
    /// Seconds without input before an idle-capable scene drops to the idle rate.
    double idleAfterSeconds = 5.0;
};

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Sleeper = std::function<void(Clock::time_point until)>;
    using Now = std::function<Clock::time_point()>;

    explicit FramePacer(FramePacerSettings settings, Now now = Clock::now, Sleeper sleep = {});

    /// Whether the scene shown may idle (a static menu may; a race may not).
    void SetIdleAllowed(bool allowed) { idleAllowed_ = allowed; }
    /// Call at the end of every frame with whether input arrived during it; waits as needed.
    void EndFrame(bool inputArrived);
    bool Idle() const;
    double FramesPerSecond() const;

private:
    FramePacerSettings settings_;
    Now now_;
    Sleeper sleep_;
    Clock::time_point nextFrame_{};
    Clock::time_point lastInput_{};
    bool started_ = false;
    bool idleAllowed_ = false;
};

}  // namespace stuntway
