#pragma once
// Callbacks from SDKs, HTTP transfers and loaders are posted here from any thread; the main
// loop drains the queue once per frame, so all game code runs on the main thread.
//
// Work whose result comes back through the queue can be tracked (BeginWork). A queue that waits
// for tracked work (headless runs) blocks each drain until every piece of work begun before it
// has posted its result, so the result lands in a frame that depends on the inputs alone, never
// on the machine's speed or load.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace stuntway {

class MainThreadQueue {
public:
    /// One piece of tracked work: post its result once, from any thread. Dropping it unposted
    /// ends the work with no result. Move-only; the queue must outlive it.
    class Work {
    public:
        Work() = default;
        Work(Work&& other) noexcept : queue_(std::exchange(other.queue_, nullptr)) {}
        Work& operator=(Work&& other) noexcept;
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;
        ~Work() { Finish({}); }

        /// Queues `fn` and ends the work; later calls do nothing.
        void Post(std::function<void()> fn) { Finish(std::move(fn)); }

    private:
        friend class MainThreadQueue;
        explicit Work(MainThreadQueue& queue) : queue_(&queue) {}
        void Finish(std::function<void()> fn);
        MainThreadQueue* queue_ = nullptr;
    };

    /// Thread-safe: queues `fn` to run on the main thread during the next drain.
    void Post(std::function<void()> fn);
    /// Thread-safe: starts a piece of tracked work.
    [[nodiscard]] Work BeginWork();
    /// Runs everything posted before this call, in posting order; when waiting for work, first
    /// waits until all tracked work has posted. Main thread only.
    void Drain();
    bool Empty() const;
    void SetWaitForWork(bool wait) { waitForWork_ = wait; }

    /// The running engine's queue (valid while an engine exists).
    static MainThreadQueue& Main();

private:
    void EndWork(std::function<void()> fn);

    mutable std::mutex mutex_;
    std::condition_variable workEnded_;
    std::vector<std::function<void()>> pending_;
    int workInFlight_ = 0;
    bool waitForWork_ = false;
};

}  // namespace stuntway
