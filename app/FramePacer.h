#pragma once

#include <chrono>
#include <functional>

// Holds a headless run to real time (--realtime): each frame starts no earlier than one frame
// time after the one before, so what waits on the world (a download, a server) gets as much
// time as in a window. A frame that ran late is not made up by a burst of fast ones: the pace
// starts again from it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    explicit FramePacer(double frameSeconds);
    // With a clock and a sleep of the caller's, for a test.
    FramePacer(double frameSeconds, Now now, SleepUntil sleepUntil);

    // Call before each frame: waits until the frame is due.
    void WaitForFrame();

private:
    Clock::duration frame_;
    Now now_;
    SleepUntil sleepUntil_;
    bool started_ = false;
    Clock::time_point due_{};
};
