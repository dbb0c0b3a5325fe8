#pragma once

#include <functional>
#include <thread>

// A job that may run beside the game: on a thread of its own where the platform has threads,
// and at once, before Start returns, in a page, which has none. Destroying the task (or starting
// the next job) waits for the job still running, so it never outlives what it uses.
class BackgroundTask {
public:
    BackgroundTask() = default;
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    void Start(std::function<void()> job);
    // Waits for the job still running, if any.
    void Wait();

private:
    std::thread thread_;
};
