/*
 * Writes log lines through a replaceable sink, one at a time under a shared mutex. Text is first
 * escaped so that each message stays on one line and holds only valid UTF-8. Info lines then go
 * straight to the sink, while errors pass the repeat filter, which may hold a line back until a
 * later flush. LogCapture borrows the sink for its lifetime and collects the lines in memory.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <optional>

#include "platform/engine/RepeatFilter.h"

namespace {

void DefaultSink(LogLevel level, std::string_view text) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    // A string_view need not end in a zero byte, so the length is passed along.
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
    // Built on first use, so logging also works while other static objects are still being
    // initialised.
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

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    // Room for a two-character prefix, at most four digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "%s%0*X", prefix, digits, value);
    out += text;
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it is none (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, past U+10FFFF).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms, which is why the check
    // further down covers lengths 3 and 4 alone.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string Log::Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.front());
        const std::size_t length = Utf8Length(text);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            // Invalid bytes and ASCII control characters are shown by their byte value.
            AppendHex(out, "\\x", c, 2);
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            AppendHex(out, "\\u", static_cast<unsigned char>(text[1]), 4);
        } else {
            out.append(text.substr(0, length));
        }
        // After an invalid byte only that byte is skipped, so a valid sequence right behind it
        // survives.
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

void Log::Info(std::string_view text) {
    const std::string line = Escaped(text);
    std::lock_guard lock(SinkMutex());
    CurrentSink()(LogLevel::Info, line);
}

void Log::Error(std::string_view text) {
    const std::string escaped = Escaped(text);
    std::lock_guard lock(SinkMutex());
    // The filter sees the escaped text, and the clock is read under the lock, so times are taken
    // in the order the lines reach the filter.
    const std::optional<std::string> line = Repeats().Pass(escaped, CurrentClock()());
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
    // An empty sink would throw when called, so it stands for the default one.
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
    // Repeats counted before the capture must not hold back an error it should see.
    Log::ForgetRepeats();
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, since each puts back the sink it found.
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one. The lines are already
// escaped, so a line break is found as a backslash and an n.
int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}
