#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace {

void DefaultSink(LogLevel level, std::string_view text) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
    std::fflush(out);
}

// One line at a time, whichever thread writes it (the analytics check completes on its own).
// Recursive, since a sink may itself write a line.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view text) {
    std::lock_guard lock(SinkMutex());
    CurrentSink()(LogLevel::Info, text);
}

void Log::Error(std::string_view text) {
    std::lock_guard lock(SinkMutex());
    CurrentSink()(LogLevel::Error, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

LogCapture::LogCapture() {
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
