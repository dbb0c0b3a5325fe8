#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpOptions.h"

// The time limits of every transfer, kept here for whatever carries it (libcurl on the desktop,
// the browser's fetch in a page), so both give up on the same answers at the same moment and
// say so in the same words: no answer within the connect timeout, the whole transfer past the
// total one, or fewer than lowSpeedBytesPerSecond over a slow-answer window. It reads the time
// it is given, so a test can drive a clock of its own.
class HttpDeadlines {
public:
    using Clock = std::chrono::steady_clock;
    using Id = HttpClient::Id;

    // Starts the limits of a transfer that went out at `now`.
    void Watch(Id id, const HttpOptions& options, Clock::time_point now);
    void Forget(Id id) noexcept;
    std::vector<Id> Watched() const;
    // Why the transfer must end at `now`, given what it has received; none while it is within
    // its limits. A transfer it does not watch has none.
    std::optional<std::string> Check(Id id, const HttpProgress& progress, Clock::time_point now);

private:
    struct Limits {
        HttpOptions options;
        Clock::time_point started;
        Clock::time_point windowStarted;
        std::uint64_t windowBytes = 0;
    };

    std::map<Id, Limits> watched_;
};
