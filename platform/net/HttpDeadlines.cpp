/*
 * Decides whether a transfer has run past one of its time limits and words the reason; ending the
 * transfer is left to the caller. Watch stores the options and start time under an id, Check
 * compares them with the progress and time passed in, and the entry stays until Forget, even after
 * a failed check.
 */
#include "platform/net/HttpDeadlines.h"

namespace {

std::string Milliseconds(std::chrono::milliseconds span) {
    return std::to_string(span.count()) + " ms";
}

}  // namespace

void HttpDeadlines::Watch(Id id, const HttpOptions& options, Clock::time_point now) {
    watched_[id] = Limits{options, now, now, 0};
}

void HttpDeadlines::Forget(Id id) noexcept {
    watched_.erase(id);
}

std::vector<HttpDeadlines::Id> HttpDeadlines::Watched() const {
    std::vector<Id> ids;
    ids.reserve(watched_.size());
    for (const auto& [id, watched] : watched_) ids.push_back(id);
    return ids;
}

std::optional<std::string> HttpDeadlines::Check(Id id, const HttpProgress& progress,
                                                Clock::time_point now) {
    const auto found = watched_.find(id);
    if (found == watched_.end()) return std::nullopt;
    Limits& watched = found->second;
    const HttpOptions& options = watched.options;
    const auto elapsed = now - watched.started;
    if (!progress.answering && elapsed >= options.connectTimeout)
        return "no answer within " + Milliseconds(options.connectTimeout);
    if (elapsed >= options.totalTimeout)
        return "the transfer took longer than " + Milliseconds(options.totalTimeout);
    if (now - watched.windowStarted < options.lowSpeedWindow) return std::nullopt;
    const auto seconds = static_cast<std::uint64_t>(options.lowSpeedWindow.count());
    const auto floor = static_cast<std::uint64_t>(options.lowSpeedBytesPerSecond) * seconds;
    // For 100 bytes a second over 10 s the floor is 1000: going from 4200 to 5000 bytes brings
    // only 800 and fails.
    if (progress.received - watched.windowBytes < floor) {
        return "the answer came slower than " + std::to_string(options.lowSpeedBytesPerSecond) +
               " bytes a second for " + std::to_string(seconds) + " s";
    }
    // The next window starts from here, so an early burst cannot make up for a later stall.
    watched.windowStarted = now;
    watched.windowBytes = progress.received;
    return std::nullopt;
}
