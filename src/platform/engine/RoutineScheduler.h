#pragma once
// Keeps the started routines in start order and resumes those whose wait is over. Also keeps
// the delayed calls, which run after the routines of the frame in which they fall due.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace stuntway {

class Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);

    /// The routine pass of a frame: resumes, in start order, every routine started before the
    /// pass whose wait is over. Routines started during the pass wait for the next one.
    void ResumeFramePass();
    /// Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    CallId CallAfter(const Component& owner, double seconds, std::function<void()> fn);
    void CancelCall(CallId id);
    void CancelAllCallsOf(const Component& owner);
    bool IsCallPending(CallId id) const;
    /// Forgets every call of a destroyed component.
    void DropCallsOf(const Component& owner);
    /// Runs the delayed calls that have fallen due, earliest first.
    void RunDueCalls();

    std::size_t RoutineCount() const;
    std::size_t PendingCallCount() const { return calls_.size(); }

private:
    struct DelayedCall {
        CallId id;
        const Component* owner;
        double due;
        std::function<void()> fn;
    };

    bool IsWaitOver(const RoutineState& state) const;
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedCall> running_;  // due calls of the pass under way
    CallId nextCallId_ = 1;
    int passDepth_ = 0;
};

}  // namespace stuntway
