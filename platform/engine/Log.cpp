/*
 * Log lines leave through one replaceable sink, and the sink, the clock and the repeat filter are
 * statics built on first use. Information goes straight to the sink, while an error first passes
 * the filter, which can hold it back or hand over a different text to write. The Log methods share
 * one recursive lock, so a sink or clock is not swapped in the middle of a write.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <optional>

#include "platform/engine/RepeatFilter.h"

namespace {

void DefaultSink(LogLevel level, std::string_view text) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
    std::fflush(out);
}

std::chrono::steady_clock::time_point SteadyNow() {
    return std::chrono::steady_clock::now();
}

// One line at a time, whichever thread writes it (the analytics check completes on its own).
// Recursive, since a sink may itself write a line. It guards the repeat filter too.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

Log::Clock& CurrentClock() {
    static Log::Clock clock = SteadyNow;
    return clock;
}

RepeatFilter& Repeats() {
    static RepeatFilter filter(Log::kRepeatInterval);
    return filter;
}

}  // namespace

void Log::Info(std::string_view text) {
    std::lock_guard lock(SinkMutex());
    CurrentSink()(LogLevel::Info, text);
}

void Log::Error(std::string_view text) {
    std::lock_guard lock(SinkMutex());
    const std::optional<std::string> line = Repeats().Pass(text, CurrentClock()());
    if (line) CurrentSink()(LogLevel::Error, *line);
}

void Log::FlushRepeats() {
    std::lock_guard lock(SinkMutex());
    for (const std::string& line : Repeats().Drain()) CurrentSink()(LogLevel::Error, line);
}

void Log::ForgetRepeats() {
    std::lock_guard lock(SinkMutex());
    Repeats().Clear();
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    // Calling an empty std::function throws, so an empty sink is swapped for the default here
    // rather than tested on each write.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

Log::Clock Log::SetClock(Clock clock) {
    std::lock_guard lock(SinkMutex());
    Clock previous = std::move(CurrentClock());
    CurrentClock() = clock ? std::move(clock) : Clock(SteadyNow);
    return previous;
}

LogCapture::LogCapture() {
    Log::ForgetRepeats();
    // The sink holds this, so nested captures must end in reverse order: one that outlived an
    // earlier capture would put back a sink pointing at a destroyed object.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}
