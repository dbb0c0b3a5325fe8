#include "app/FramePacer.h"

#include <thread>
#include <utility>

FramePacer::FramePacer(double frameSeconds)
    : FramePacer(
          frameSeconds, [] { return Clock::now(); },
          [](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

FramePacer::FramePacer(double frameSeconds, Now now, SleepUntil sleepUntil)
    : frame_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds))),
      now_(std::move(now)),
      sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::WaitForFrame() {
    const Clock::time_point now = now_();
    if (!started_ || now >= due_ + frame_) {
        // The first frame, or one a whole frame late: it runs now and the pace follows it.
        started_ = true;
        due_ = now + frame_;
        return;
    }
    if (now < due_) sleepUntil_(due_);
    due_ += frame_;
}
