/*
 * Hands callbacks from any thread to the thread that drains. Plain posts only join the list, while
 * tracked work also raises a count that a waiting drain needs to see back at zero.
 */
#include "platform/engine/MainThreadQueue.h"

#include "platform/engine/Engine.h"

namespace stuntway {

MainThreadQueue::Work& MainThreadQueue::Work::operator=(Work&& other) noexcept {
    if (this != &other) {
        // Ends the work held so far; otherwise its count would never drop and a waiting drain
        // would block forever.
        Finish({});
        queue_ = std::exchange(other.queue_, nullptr);
    }
    return *this;
}

void MainThreadQueue::Work::Finish(std::function<void()> fn) {
    if (!queue_) return;
    std::exchange(queue_, nullptr)->EndWork(std::move(fn));
}

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

MainThreadQueue::Work MainThreadQueue::BeginWork() {
    std::lock_guard lock(mutex_);
    ++workInFlight_;
    return Work(*this);
}

void MainThreadQueue::EndWork(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        // Queued under the same lock as the decrement, so a drain that sees zero also finds this
        // result.
        if (fn) pending_.push_back(std::move(fn));
        --workInFlight_;
    }
    workEnded_.notify_all();
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::unique_lock lock(mutex_);
        if (waitForWork_) workEnded_.wait(lock, [this] { return workInFlight_ == 0; });
        batch.swap(pending_);
    }
    // Runs unlocked, so a callback may post again; that lands in pending_ for the next drain.
    for (auto& fn : batch) fn();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

MainThreadQueue& MainThreadQueue::Main() { return Engine::Current().Queue(); }

}  // namespace stuntway
