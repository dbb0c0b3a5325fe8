#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Failures the player never sees (a missing ad, a failed download, an
// unwritable store) end up here as one line each. Any thread may write a line. An error line
// that repeats is written at most once every kRepeatInterval; the next copy written says how
// many were left out.
//
// Lines carry text from outside the game (a server's catalogue, a file's name), so every line
// is written through Escaped: no text can start a line of its own or steer a terminal.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::seconds kRepeatInterval{5};

    // `text` with every control character and every byte that is no UTF-8 written out
    // visibly: "\n", "\r" and "\t", "\xHH" for the other bytes, "\u0085" for a control of
    // U+0080 to U+009F. Everything else, UTF-8 included, is kept as it is.
    static std::string Escaped(std::string_view text);

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // Writes the count of every error line left out since it was last written, so a run that
    // ends during a flood still says how big it was. Forgets the repeats afterwards.
    static void FlushRepeats();
    // Forgets which error lines were written recently, so the next of each is written.
    static void ForgetRepeats();
    // Replaces the clock the repeat interval is measured on; an empty clock restores the
    // steady clock. Returns the previous one.
    static Clock SetClock(Clock clock);

    // Replaces where lines go; an empty sink restores the default (information to stdout,
    // errors to stderr). Returns the previous sink so a capture can put it back.
    static Sink SetSink(Sink sink);
};

// Collects every line written while it lives, then restores the previous sink. It starts
// with the repeats forgotten, so what an earlier capture saw does not hide a line from it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};
