#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

namespace {
// Frame deltas summed over a tween's life fall short of its duration (or delay) by rounding,
// and a duration given as a float is a little off in double: a tween must still end in the
// frame its duration is reached. Far below one frame.
constexpr double kEndTolerance = 1e-6;
}  // namespace

Tween::Tween(float duration, Apply apply) : duration_(duration), apply_(std::move(apply)) {
    if (!std::isfinite(duration_) || duration_ < 0.0) {
        Log().warn("tween: duration {} is not a time; the tween ends at once", duration);
        duration_ = 0.0;
    }
}

void Tween::SetDelay(float seconds) {
    delayLeft_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
}

void Tween::SetLoops(int cycles, LoopMode mode) {
    if (cycles == 0 || cycles < -1) {
        Log().warn("tween: {} loops asked for; the tween runs once", cycles);
        cycles = 1;
    }
    cycles_ = cycles;
    loopMode_ = mode;
}

void Tween::AddOwner(SceneObject& owner) {
    owners_.emplace_back(owner);
}

bool Tween::OwnersAlive() const {
    return std::all_of(owners_.begin(), owners_.end(), [](const auto& o) { return static_cast<bool>(o); });
}

void Tween::Step(double scaledDelta, double realDelta) {
    if (finished_) return;
    if (!OwnersAlive()) {
        finished_ = true;
        return;
    }
    double delta = realTime_ ? realDelta : scaledDelta;
    if (fresh_) {
        fresh_ = false;
        delta = 0.0;
    }
    if (delayLeft_ > 0.0) {
        delayLeft_ -= delta;
        if (delayLeft_ > kEndTolerance) return;
        delta = -delayLeft_;
        delayLeft_ = 0.0;
    }
    if (duration_ <= 0.0) {
        Kill(true);
        return;
    }
    elapsed_ += delta;
    while (elapsed_ + kEndTolerance >= duration_) {
        const bool last = cycles_ > 0 && completedCycles_ + 1 >= cycles_;
        if (last) {
            Complete();
            return;
        }
        ++completedCycles_;
        elapsed_ = std::max(0.0, elapsed_ - duration_);
    }
    ApplyCycle(completedCycles_, elapsed_ / duration_);
    if (!finished_ && onUpdate_) onUpdate_();
}

void Tween::ApplyCycle(int cycle, double progress) {
    const bool backwards = loopMode_ == LoopMode::Yoyo && cycle % 2 == 1;
    const auto t = static_cast<float>(backwards ? 1.0 - progress : progress);
    if (apply_) apply_(Evaluate(ease_, t));
}

void Tween::Complete() {
    if (finished_) return;
    // Finished before any callback runs, so that a callback that kills the tween is harmless.
    finished_ = true;
    ApplyCycle(cycles_ > 0 ? cycles_ - 1 : completedCycles_, 1.0);
    if (onUpdate_) onUpdate_();
    if (onComplete_) onComplete_();
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete && OwnersAlive()) {
        Complete();
        return;
    }
    finished_ = true;
}

}  // namespace stuntway
