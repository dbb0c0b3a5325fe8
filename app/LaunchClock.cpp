/*
 * Measures elapsed time on a steady clock, which changes to the system time cannot shift.
 */
#include "app/LaunchClock.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point& Started() {
    // Without Start, the first use sets the time.
    static Clock::time_point started = Clock::now();
    return started;
}

}  // namespace

void LaunchClock::Start() {
    Started() = Clock::now();
}

double LaunchClock::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - Started()).count();
}
