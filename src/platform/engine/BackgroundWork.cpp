#include "platform/engine/BackgroundWork.h"

namespace stuntway {

BackgroundWork::BackgroundWork(MainThreadQueue& queue) : queue_(queue), worker_([this] { Work(); }) {}

BackgroundWork::~BackgroundWork() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void BackgroundWork::Run(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(std::move(job), queue_.BeginWork());
    }
    wake_.notify_one();
}

void BackgroundWork::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto [job, work] = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Continuation then = job();
        // The flag is read on the main thread, where the owner is destroyed, so a continuation
        // either runs before the owner goes or not at all.
        work.Post([alive = alive_, then = std::move(then)] {
            if (*alive && then) then();
        });
        lock.lock();
    }
}

}  // namespace stuntway
