/*
 * Runs the pacer on a fake clock, so its waits can be compared exactly without real sleeping. Work
 * moves the clock by hand, and the pacer's sleep records its length and jumps to the wake time.
 */
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// A clock that moves by what each frame took and by the pacer's sleeps.
struct FakeTime {
    Clock::time_point now{};
    std::vector<milliseconds> slept;

    // Both functions hold a pointer to this FakeTime, so it must outlive the pacer and stay where
    // it is.
    FramePacer Pacer(double frameSeconds) {
        return FramePacer(
            frameSeconds, [this] { return now; },
            [this](Clock::time_point until) {
                slept.push_back(std::chrono::duration_cast<milliseconds>(until - now));
                now = until;
            });
    }
};

TEST(FramePacerTest, FramesStartNoFasterThanTheirTimeAndALateOneIsNotMadeUp) {
    struct Case {
        const char* what;
        std::vector<int> frameMs;  // how long each frame's work took
        std::vector<milliseconds> slept;
    };
    // The first wait never sleeps. In the third case the second frame starts at 50 and ends at
    // 110, past the 100 due; the next start is still 150, leaving a wait of 40.
    const std::vector<Case> cases = {
        {"quick frames wait out their time",
         {0, 0, 0, 0},
         {milliseconds(50), milliseconds(50), milliseconds(50)}},
        {"a frame's own work counts", {20, 20, 20}, {milliseconds(30), milliseconds(30)}},
        {"a frame a little late takes it from the next wait",
         {0, 60, 0, 0},
         {milliseconds(50), milliseconds(40)}},
        {"a frame a whole frame late starts the pace again", {200, 0, 0}, {milliseconds(50)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        FramePacer pacer = time.Pacer(0.05);
        for (const int work : c.frameMs) {
            pacer.WaitForFrame();
            time.now += milliseconds(work);
        }
        EXPECT_EQ(time.slept, c.slept);
    }
}

}  // namespace
