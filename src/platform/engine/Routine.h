#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes once per frame,
// after the per-frame calls, in the order they were started. Waits:
//   co_await NextFrame();          the next frame's routine pass
//   co_await EndOfFrame();         this frame, after rendering
//   co_await Seconds(s);           s seconds of scaled time (never at time scale 0)
//   co_await RealSeconds(s);       s seconds of real time, whatever the time scale
//   co_await Until(pred);          at once if pred holds, else the first routine pass where it does
//   co_await OtherRoutine(...);    runs another routine inside this one to its end
// A timed wait of 0 seconds resumes in a later frame, never at once. A Routine that is made
// and never started or awaited does nothing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace stuntway {

class Component;

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until };

/// What the scheduler keeps of one started routine.
struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost routine of a nested chain: the one to resume
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double waitUntil = 0.0;       // clock value at which a timed wait is over
    std::int64_t waitFrame = 0;   // frame in which the wait began
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    ~RoutineState();
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& promise = h.promise();
                    if (promise.parent) {
                        promise.state->leaf = promise.parent;
                        return promise.parent;
                    }
                    promise.state->finished = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        // Exceptions do not cross the frame loop: a throwing routine is a bug.
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested: it starts at once and the awaiting routine resumes
    // when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        auto& child = handle_.promise();
        child.state = awaiting.promise().state;
        child.parent = awaiting;
        child.state->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

    /// Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Take() { return std::exchange(handle_, {}); }

private:
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

/// Refers to a started routine; empty when starting failed.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace routine_detail {
double ScaledClock();
double RealClock();
std::int64_t FrameNumber();
}  // namespace routine_detail

/// The awaitable behind every wait.
struct Wait {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == WaitKind::Until && condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState& state = *h.promise().state;
        state.wait = kind;
        state.waitFrame = routine_detail::FrameNumber();
        if (kind == WaitKind::ScaledSeconds) state.waitUntil = routine_detail::ScaledClock() + seconds;
        if (kind == WaitKind::RealSeconds) state.waitUntil = routine_detail::RealClock() + seconds;
        if (kind == WaitKind::Until) state.condition = std::move(condition);
    }
    void await_resume() const {}
};

inline Wait NextFrame() { return {WaitKind::NextFrame}; }
inline Wait EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline Wait Seconds(double seconds) { return {WaitKind::ScaledSeconds, seconds}; }
inline Wait RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline Wait Until(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}
inline Wait While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}

}  // namespace stuntway
