#include "platform/engine/Clock.h"

#include <algorithm>

namespace stuntway {

void Clock::BeginFrame(double realDelta) {
    ++frame_;
    realDelta_ = std::clamp(realDelta, 0.0, maxDelta_);
    scaledDelta_ = realDelta_ * timeScale_;
    realTime_ += realDelta_;
    scaledTime_ += scaledDelta_;
    accumulator_ += scaledDelta_;
    stepsThisFrame_ = 0;
}

bool Clock::TakeFixedStep() {
    // A small tolerance keeps 0.02 s frames from drifting a step behind through rounding.
    constexpr double kEpsilon = 1e-9;
    if (accumulator_ + kEpsilon < kFixedStep) return false;
    if (stepsThisFrame_ == kMaxFixedStepsPerFrame) {
        // A long stall: drop the backlog rather than spiral into ever longer frames.
        accumulator_ = 0.0;
        return false;
    }
    accumulator_ -= kFixedStep;
    ++stepsThisFrame_;
    inFixedStep_ = true;
    return true;
}

void Clock::EndFixedSteps() { inFixedStep_ = false; }

void Clock::SetTimeScale(double scale) { timeScale_ = std::max(0.0, scale); }

}  // namespace stuntway
