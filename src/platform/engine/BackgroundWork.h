#pragma once
// Work a component hands off the main thread (unpacking a download, decoding a picture): one
// worker runs the jobs in order, and each job's result comes back as a continuation that runs
// on the main thread, in the main-thread queue's drain. Each job is tracked work of the queue,
// so in a headless run its result lands in the drain after it was asked for, whatever the
// machine's speed. Continuations of an owner that is gone never run.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/MainThreadQueue.h"

namespace stuntway {

class BackgroundWork {
public:
    /// What a job returns: the part of its work that must run on the main thread.
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation()>;

    /// `queue` must outlive this.
    explicit BackgroundWork(MainThreadQueue& queue);
    /// Drops the jobs not begun, waits for the one running, and discards every continuation
    /// not yet run. Main thread only.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// Queues `job`; it must touch nothing the main thread uses, and its continuation runs on
    /// the main thread in a later drain.
    void Run(Job job);

private:
    void Work();

    MainThreadQueue& queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Job, MainThreadQueue::Work>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace stuntway
