/*
 * Each text maps in seen_ to the time it last passed and the number of copies held back since.
 * Pass lets a text through or raises its count, and calls Forget before adding a new text to a
 * full map. Drain turns the leftover counts into lines and empties the map.
 */
#include "platform/engine/RepeatFilter.h"

#include <algorithm>

std::optional<std::string> RepeatFilter::Pass(std::string_view text, Clock::time_point now) {
    const auto found = seen_.find(text);
    if (found == seen_.end()) {
        if (seen_.size() >= kCapacity) Forget(now);
        seen_.emplace(std::string(text), Seen{now, 0});
        return std::string(text);
    }
    Seen& seen = found->second;
    // A held-back copy does not move passed, so a steady stream still gets through: with a 10 s
    // interval, copies at 0, 4, 9 and 12 s give a line at 0 and one at 12 ending in "(2 repeats
    // left out)".
    if (now - seen.passed < interval_) {
        ++seen.leftOut;
        return std::nullopt;
    }
    const int leftOut = seen.leftOut;
    seen = Seen{now, 0};
    return WithCount(text, leftOut);
}

std::vector<std::string> RepeatFilter::Drain() {
    std::vector<std::string> lines;
    for (const auto& [text, seen] : seen_) {
        if (seen.leftOut > 0) lines.push_back(WithCount(text, seen.leftOut));
    }
    seen_.clear();
    return lines;
}

std::string RepeatFilter::WithCount(std::string_view text, int leftOut) {
    if (leftOut == 0) return std::string(text);
    return std::string(text) + " (" + std::to_string(leftOut) +
           (leftOut == 1 ? " repeat" : " repeats") + " left out)";
}

// Texts whose interval has run out and that left nothing out go first; when every text is
// still counting, the one that passed longest ago goes, its count with it.
void RepeatFilter::Forget(Clock::time_point now) {
    std::erase_if(seen_, [&](const auto& entry) {
        return entry.second.leftOut == 0 && now - entry.second.passed >= interval_;
    });
    if (seen_.size() < kCapacity) return;
    const auto oldest = std::min_element(
        seen_.begin(), seen_.end(),
        [](const auto& a, const auto& b) { return a.second.passed < b.second.passed; });
    seen_.erase(oldest);
}
