/*
 * Joins the previous thread before the task starts another or is destroyed, since replacing or
 * destroying a joinable std::thread ends the program.
 */
#include "platform/engine/BackgroundTask.h"

#include <utility>

BackgroundTask::~BackgroundTask() {
    Wait();
}

void BackgroundTask::Start(std::function<void()> job) {
    Wait();
#ifdef __EMSCRIPTEN__
    job();
#else
    thread_ = std::thread(std::move(job));
#endif
}

void BackgroundTask::Wait() {
    if (thread_.joinable()) thread_.join();
}
