/*
 * Runs coroutine routines and delayed calls for components, driven by the clock. Start runs a
 * routine up to its first suspension; after that the two resume passes continue it, each through
 * Resume, once its recorded wait allows. A stop or a normal end leads to Finish, which frees the
 * coroutine frame but leaves the state in routines_ until Compact runs outside any pass. Delayed
 * calls travel from calls_ to running_ in RunDueCalls, and cancelling searches both lists.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Sums of frame deltas carry rounding: a wait of 0.5 s is over after 30 frames of 1/60 s.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// Frees the frame only if Finish has not done so already; Finish clears root, so a frame is never
// destroyed twice.
RoutineState::~RoutineState() {
    if (root) root.destroy();
}

// Ending the process here means no exception leaves resume(), so Resume needs no cleanup path for
// its running flag.
void Routine::promise_type::unhandled_exception() noexcept {
    Log().critical("a routine threw an exception; routines must not throw");
    std::abort();
}

// Turns false as soon as a stop is requested, even while the routine is still on the stack, and
// stays false once the state is gone.
bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->finished && !state->stopRequested;
}

RoutineScheduler::~RoutineScheduler() = default;

// An empty routine yields an empty handle. The body runs inside this call, so the routine may
// already be finished when the handle is returned.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto handle = routine.Take();
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->root = handle;
    state->leaf = handle;
    state->owner = &owner;
    handle.promise().state = state.get();
    // Listed before the first resume, so that a StopAllOf made by the routine's own body finds it.
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

// The old wait is cleared before resuming because the body records its next wait while it runs;
// clearing afterwards would wipe that one. The running flag tells Stop and StopAllOf not to
// destroy a frame that is executing, and the check at the end carries out a stop they had to
// postpone.
void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = WaitKind::None;
    if (state.condition) state.condition = nullptr;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.finished || state.stopRequested) Finish(state);
}

// Leaves the entry in routines_, since a pass may be walking the list by index.
void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    state.owner = nullptr;
    if (state.root) {
        state.root.destroy();
        state.root = {};
        state.leaf = {};
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state || state->finished) return;
    state->stopRequested = true;
    // A routine that stops itself is still on the stack: its frame goes when it suspends.
    if (!state->running) Finish(*state);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& state : routines_) {
        if (state->owner == &owner && !state->finished) {
            state->stopRequested = true;
            if (!state->running) Finish(*state);
        }
    }
}

// The frame test makes a timed wait last into a later frame: one recorded in frame 10 ends in
// frame 11 at the earliest, even for zero seconds. End-of-frame waits answer false because
// ResumeEndOfFrame handles them.
bool RoutineScheduler::IsWaitOver(const RoutineState& state) const {
    switch (state.wait) {
        case WaitKind::NextFrame:
            return clock_.Frame() > state.waitFrame;
        case WaitKind::ScaledSeconds:
            return clock_.Frame() > state.waitFrame && clock_.ScaledTime() + kTimeEpsilon >= state.waitUntil;
        case WaitKind::RealSeconds:
            return clock_.Frame() > state.waitFrame && clock_.RealTime() + kTimeEpsilon >= state.waitUntil;
        case WaitKind::Until:
            return state.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFramePass() {
    ++passDepth_;
    // The count is fixed and entries are reached by index because a resumed routine may call
    // Start, which can reallocate the vector. With three entries, a fourth added during the pass
    // is not visited.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Raw pointers: the states outlive the pass (compaction waits for its end), and
        // copying the shared pointers would cost more than the waits themselves.
        RoutineState* state = routines_[i].get();
        // The running test keeps a pass begun from inside a routine from resuming that same
        // routine again.
        if (state->finished || state->running || state->wait == WaitKind::EndOfFrame) continue;
        if (IsWaitOver(*state)) Resume(*state);
    }
    --passDepth_;
    Compact();
}

// Each entry is visited once, so a routine that waits for the end of the frame again is resumed at
// the next call, not in a loop here.
void RoutineScheduler::ResumeEndOfFrame() {
    ++passDepth_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = routines_[i].get();
        if (!state->finished && !state->running && state->wait == WaitKind::EndOfFrame) Resume(*state);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    // Erasing inside a nested pass would shift the indices of the outer one, so only the outermost
    // pass compacts.
    if (passDepth_ > 0) return;
    std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

std::size_t RoutineScheduler::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

// The delay counts in scaled time, and a negative one is treated as zero: -2 s at time 10 falls
// due at 10.
CallId RoutineScheduler::CallAfter(const Component& owner, double seconds, std::function<void()> fn) {
    const CallId id = nextCallId_++;
    calls_.push_back({id, &owner, clock_.ScaledTime() + std::max(0.0, seconds), std::move(fn)});
    return id;
}

// An unknown id, or that of a call already executing, matches nothing and is ignored.
void RoutineScheduler::CancelCall(CallId id) {
    std::erase_if(calls_, [id](const DelayedCall& c) { return c.id == id; });
    std::erase_if(running_, [id](const DelayedCall& c) { return c.id == id; });
}

void RoutineScheduler::CancelAllCallsOf(const Component& owner) {
    std::erase_if(calls_, [&owner](const DelayedCall& c) { return c.owner == &owner; });
    std::erase_if(running_, [&owner](const DelayedCall& c) { return c.owner == &owner; });
}

// Calls hold a raw owner pointer that RunDueCalls dereferences, so this must happen before the
// component's memory is released.
void RoutineScheduler::DropCallsOf(const Component& owner) { CancelAllCallsOf(owner); }

// A call is no longer pending while its own function runs.
bool RoutineScheduler::IsCallPending(CallId id) const {
    auto matches = [id](const DelayedCall& c) { return c.id == id; };
    return std::any_of(calls_.begin(), calls_.end(), matches) ||
           std::any_of(running_.begin(), running_.end(), matches);
}

// A call added by a running one goes to calls_, so it waits for the next RunDueCalls even with no
// delay.
void RoutineScheduler::RunDueCalls() {
    const double now = clock_.ScaledTime();
    // Take the due calls out first: a call may add or cancel others while it runs, and a
    // cancelled one leaves running_ too.
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now + kTimeEpsilon) {
            running_.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Stability keeps calls with equal due times in the order they were added: dues 2.0, 1.5, 2.0
    // run as second, first, third.
    std::stable_sort(running_.begin(), running_.end(),
                     [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    while (!running_.empty()) {
        // Moved out and erased before running, so a function that cancels calls cannot destroy
        // itself or upset the loop.
        DelayedCall call = std::move(running_.front());
        running_.erase(running_.begin());
        if (call.owner->IsAlive()) call.fn();
    }
}

}  // namespace stuntway
