#pragma once
// Callbacks from SDKs, HTTP transfers and loaders are posted here from any thread; the main
// loop drains the queue once per frame, so all game code runs on the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace stuntway {

class MainThreadQueue {
public:
    /// Thread-safe: queues `fn` to run on the main thread during the next drain.
    void Post(std::function<void()> fn);
    /// Runs everything posted before this call, in posting order. Main thread only.
    void Drain();
    bool Empty() const;

    /// The running engine's queue (valid while an engine exists).
    static MainThreadQueue& Main();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace stuntway
