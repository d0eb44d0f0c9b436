/*
 * Runs one clip at a time: a call or a changed parameter starts it, and each step then advances
 * the clock, samples the tracks and fires the events passed since the cursor. Listeners may call
 * back into the animator in mid-step, so starting or stopping changes a run number that the step
 * compares after firing. An enable only marks the default clip as due, and the next step starts
 * it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Events exactly at the start of a pass (time 0) are due in the pass's first step.
constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();
}  // namespace

AnimationClip& Animator::AddClip(AnimationClip clip) {
    return clips_.emplace_back(std::move(clip));
}

AnimationClip* Animator::FindClip(std::string_view name) {
    for (AnimationClip& clip : clips_) {
        if (clip.Name() == name) return &clip;
    }
    return nullptr;
}

void Animator::AddTransition(std::string parameter, std::string clip, bool whenValue) {
    transitions_.push_back({std::move(parameter), std::move(clip), whenValue});
}

void Animator::SetBool(std::string_view name, bool value) {
    const bool before = GetBool(name);
    bools_.insert_or_assign(std::string(name), value);
    // An unchanged value restarts nothing, and a first set to false counts as unchanged.
    if (before == value) return;
    for (const Transition& t : transitions_) {
        if (t.parameter == name && t.whenValue == value) {
            // The first matching transition in the order added wins.
            Play(t.clip);
            return;
        }
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(std::string_view clip) {
    AnimationClip* found = FindClip(clip);
    if (!found) {
        Log().warn("animator on '{}' has no clip '{}'", Name(), clip);
        return;
    }
    ++run_;
    // The deque never moves its clips when it grows at the end, so this pointer survives later
    // additions.
    current_ = found;
    time_ = 0.0;
    cursor_ = kBeforeStart;
    playing_ = true;
    fresh_ = true;
    // An explicit start replaces a default clip still waiting for the next step.
    startDefaultDue_ = false;
    current_->Sample(0.0f);
}

void Animator::Stop() {
    ++run_;
    playing_ = false;
    startDefaultDue_ = false;
}

void Animator::OnActivate() {
    if (playOnEnable) startDefaultDue_ = true;
}

void Animator::Animate(double scaledDelta, double) {
    if (startDefaultDue_) {
        startDefaultDue_ = false;
        const std::string name = !defaultClip.empty() ? defaultClip
                                 : clips_.empty()     ? std::string()
                                                      : clips_.front().Name();
        if (!name.empty()) Play(name);
    }
    if (!playing_ || !current_) return;
    if (fresh_) {
        fresh_ = false;
        return;
    }
    if (scaledDelta <= 0.0) return;

    const std::uint64_t run = run_;
    const double length = current_->Length();
    double after = cursor_;
    time_ += scaledDelta;
    // A loop of length 0 would never leave the inner while.
    if (current_->Loops() && length > 0.0) {
        while (time_ + kClipTimeTolerance >= length) {
            FireEvents(after, length);
            if (run != run_) return;
            // With length 1, a step of 0.3 from 0.9 fires events up to 1, wraps to 0.2, then fires
            // from the start up to 0.2. The clamp covers a wrap taken just below the end.
            time_ = std::max(0.0, time_ - length);
            after = kBeforeStart;
        }
    }
    const bool reachedEnd = !current_->Loops() && time_ + kClipTimeTolerance >= length;
    if (reachedEnd) time_ = length;
    current_->Sample(static_cast<float>(time_));
    FireEvents(after, time_);
    if (run != run_) return;
    // Written only if no listener restarted the clip, whose fresh cursor this would overwrite.
    cursor_ = time_;
    if (reachedEnd) playing_ = false;
}

void Animator::FireEvents(double after, double upTo) {
    AnimationClip* clip = current_;
    const std::uint64_t run = run_;
    for (std::size_t index : clip->EventsBetween(after, upTo)) {
        // A listener that plays or stops a clip ends this pass.
        if (run != run_) return;
        clip->EventAt(index).Invoke();
    }
}

}  // namespace stuntway
