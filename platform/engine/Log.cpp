#include "platform/engine/Log.h"

#include <cstdio>

namespace {

void DefaultSink(LogLevel level, std::string_view text) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
    std::fflush(out);
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view text) {
    CurrentSink()(LogLevel::Info, text);
}

void Log::Error(std::string_view text) {
    CurrentSink()(LogLevel::Error, text);
}

Log::Sink Log::SetSink(Sink sink) {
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
