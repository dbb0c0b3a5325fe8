#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Keeps a line that repeats from flooding the log: the same text passes at most once per
// interval, and the next copy that passes says how many were left out in between.
class RepeatFilter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RepeatFilter(Clock::duration interval) : interval_(interval) {}

    // The line to write now, or nullopt when the same text passed less than an interval ago.
    std::optional<std::string> Pass(std::string_view text, Clock::time_point now);
    // One line for every text with copies left out since it last passed, then forgets them:
    // what the log says at the end of a run, so no count is lost.
    std::vector<std::string> Drain();
    void Clear() { seen_.clear(); }
    std::size_t remembered() const { return seen_.size(); }

    // Texts remembered at most; older ones with nothing left out are forgotten first, so a
    // long run of different lines cannot grow the filter without bound.
    static constexpr std::size_t kCapacity = 64;

private:
    struct Seen {
        Clock::time_point passed;
        int leftOut = 0;
    };

    static std::string WithCount(std::string_view text, int leftOut);
    void Forget(Clock::time_point now);

    Clock::duration interval_;
    std::map<std::string, Seen, std::less<>> seen_;
};
