#include "platform/engine/FramePacer.h"

#include <thread>

namespace stuntway {

FramePacer::FramePacer(FramePacerSettings settings, Now now, Sleeper sleep)
    : settings_(settings), now_(std::move(now)), sleep_(std::move(sleep)) {
    if (!sleep_) sleep_ = [](Clock::time_point until) { std::this_thread::sleep_until(until); };
}

bool FramePacer::Idle() const {
    if (!idleAllowed_ || !started_) return false;
    const bool paced = settings_.framesPerSecond > 0.0;
    if (!(settings_.idleFramesPerSecond > 0.0) || (paced && settings_.idleFramesPerSecond >= settings_.framesPerSecond))
        return false;
    return now_() - lastInput_ >= std::chrono::duration<double>(settings_.idleAfterSeconds);
}

double FramePacer::FramesPerSecond() const {
    return Idle() ? settings_.idleFramesPerSecond : settings_.framesPerSecond;
}

void FramePacer::EndFrame(bool inputArrived) {
    const Clock::time_point now = now_();
    if (!started_ || inputArrived) lastInput_ = now;
    if (!started_) {
        started_ = true;
        nextFrame_ = now;
    }
    const double rate = FramesPerSecond();
    if (!(rate > 0.0)) {
        nextFrame_ = now;
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    nextFrame_ += period;
    // A frame that ran long (a load, a busy machine) starts the schedule again from now rather
    // than running a burst of unpaced frames to catch up.
    if (nextFrame_ < now) {
        nextFrame_ = now;
        return;
    }
    sleep_(nextFrame_);
}

}  // namespace stuntway
