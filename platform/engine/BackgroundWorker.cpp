/*
 * Passes jobs through a mutex-guarded queue to one thread, started on demand; wake_ signals work
 * or stopping, idle_ an empty queue with no job running.
 */
#include "platform/engine/BackgroundWorker.h"

#include <utility>

BackgroundWorker::~BackgroundWorker() {
    Stop();
}

void BackgroundWorker::Stop() {
    Wait();
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // Reset so that a later Post can start a new thread.
    stop_ = false;
}

void BackgroundWorker::Post(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    job();
#else
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
#endif
}

void BackgroundWorker::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Stopping counts only once the queue is empty.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The job runs unlocked so Post need not wait for it; busy_ keeps Wait from returning
        // meanwhile.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}
