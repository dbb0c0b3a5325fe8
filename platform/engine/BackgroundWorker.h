#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs jobs beside the game (a checkpoint's flushes, the last good copy, clips copied into the
// cache, the music rendered ahead, the panel's modules opened) on a thread of its own, one at a
// time in the order they were posted, so a frame never waits for them. In a page, which has no
// threads, each job runs at once, before Post returns. The thread starts with the first job after
// a Stop (or ever) and ends at Stop, so a store that is closed leaves no thread behind (nor one a
// forked copy of the process would lack). Posting, waiting and stopping are for one thread (the
// main one); a job must not post.
class BackgroundWorker {
public:
    BackgroundWorker() = default;
    // Stops.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void Post(std::function<void()> job);
    // Returns once every job posted before it has run.
    void Wait();
    // Runs every job posted, then ends the thread.
    void Stop();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};
