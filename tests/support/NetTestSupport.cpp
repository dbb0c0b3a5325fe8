/*
 * Drives HttpTransfers the way a frame loop would, with limits short enough for tests. StepUntil
 * measures its limit on the real steady clock, even while a FakeHttpClock has replaced the clock
 * the transfers read.
 */
#include "tests/support/NetTestSupport.h"

#include <thread>

using namespace std::chrono_literals;

HttpOptions ShortHttpOptions() {
    HttpOptions options;
    options.connectTimeout = 1s;
    options.totalTimeout = 2s;
    options.lowSpeedBytesPerSecond = 16;
    options.lowSpeedWindow = 1s;
    options.maxBodyBytes = 64 * 1024;
    options.maxRedirects = 3;
    return options;
}

FakeHttpClock::FakeHttpClock(HttpTransfers& transfers) : transfers_(transfers) {
    // The callback holds this object's address, so the destructor must put the real clock back,
    // and the transfers must outlive this object.
    transfers_.UseClock([this] { return now_; });
}

FakeHttpClock::~FakeHttpClock() {
    transfers_.UseClock(HttpTransfers::Clock::now);
}

std::chrono::milliseconds TransferDeadline(const HttpOptions& options) {
    return options.totalTimeout + 1s;
}

bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        step();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // Asks once more, so a condition met during the last sleep still counts; with a limit of zero,
    // step never runs.
    return done();
}

std::optional<HttpResponse> RunToEnd(HttpTransfers& transfers, HttpTransfers::Id id,
                                     const HttpOptions& options) {
    std::optional<HttpResponse> response;
    StepUntil([&] { transfers.Perform(); },
              [&] { return (response = transfers.Take(id)).has_value(); },
              TransferDeadline(options));
    return response;
}
