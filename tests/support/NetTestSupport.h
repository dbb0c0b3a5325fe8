#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpTransfers.h"

// Limits short enough for a test to see every timeout fire: a second to connect, two for the
// whole transfer, under 16 bytes a second for one second, 64 KiB of body, three redirects.
HttpOptions ShortHttpOptions();

// The longest a transfer under these options may take, with a second of grace.
std::chrono::milliseconds TransferDeadline(const HttpOptions& options);

// The clock of the transfers' time limits while it lives: it moves only when the test advances
// it, so a deadline passes exactly when the test says and never under a real answer.
class FakeHttpClock {
public:
    explicit FakeHttpClock(HttpTransfers& transfers);
    ~FakeHttpClock();  // the transfers read the steady clock again
    FakeHttpClock(const FakeHttpClock&) = delete;
    FakeHttpClock& operator=(const FakeHttpClock&) = delete;

    void Advance(std::chrono::milliseconds span) { now_ += span; }

private:
    HttpTransfers& transfers_;
    HttpTransfers::Clock::time_point now_ = HttpTransfers::Clock::now();
};

// Runs the transfer as frames would, until its answer or its deadline.
std::optional<HttpResponse> RunToEnd(HttpTransfers& transfers, HttpTransfers::Id id,
                                     const HttpOptions& options);

// Calls step (one frame) until done() holds or the real-time limit passes; true when done.
bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done,
               std::chrono::milliseconds limit);
