#include "platform/engine/MainThreadQueue.h"

#include "platform/engine/Engine.h"

namespace stuntway {

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

MainThreadQueue& MainThreadQueue::Main() { return Engine::Current().Queue(); }

}  // namespace stuntway
