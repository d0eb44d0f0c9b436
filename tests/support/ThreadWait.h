#pragma once
// Waiting for work on another thread. A test waits on the work's own signal, never on a number
// of frames or a sleep: a loaded machine can leave a worker unscheduled for longer than any frame
// budget. The ceiling only turns a broken worker into a failure instead of a hang; no loaded
// machine comes near it.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace stuntway::testing {

inline constexpr std::chrono::seconds kThreadCeiling{60};

/// A one-shot signal between threads: set once, waited for with a ceiling.
class Signal {
public:
    void Set() {
        {
            std::lock_guard lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }
    bool IsSet() const {
        std::lock_guard lock(mutex_);
        return set_;
    }
    /// True once set; false when the ceiling passed first.
    [[nodiscard]] bool Wait(std::chrono::steady_clock::duration ceiling = kThreadCeiling) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, ceiling, [this] { return set_; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool set_ = false;
};

/// Waits until `done` (a check of state another thread publishes, such as an atomic) holds;
/// false when the ceiling passed first.
[[nodiscard]] inline bool WaitUntil(const std::function<bool()>& done,
                                    std::chrono::steady_clock::duration ceiling = kThreadCeiling) {
    const auto deadline = std::chrono::steady_clock::now() + ceiling;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace stuntway::testing
