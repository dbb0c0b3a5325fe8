/*
 * Checks three behaviours of the log: identical errors close together collapse into one line with
 * a count, the filter that remembers them stays bounded, and unprintable text is escaped. The
 * fixture installs a clock that reads now_, so a test moves time with Advance and reads the
 * outcome through a LogCapture. The filter test passes its own times straight to RepeatFilter,
 * while the escape test needs no controlled time.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/RepeatFilter.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A log whose clock only moves when the test says so.
class LogRepeatTest : public ::testing::Test {
protected:
    LogRepeatTest() {
        // The callback reads now_ through this, so it must not stay installed after the fixture is
        // gone.
        previousClock_ = Log::SetClock([this] { return now_; });
    }
    // The destructor body runs before any member is destroyed, so the callback is gone before now_
    // is.
    ~LogRepeatTest() override { Log::SetClock(std::move(previousClock_)); }

    void Advance(Clock::duration by) { now_ += by; }

    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const LogLine& line : log.Lines()) {
            if (line.level == LogLevel::Error) texts.push_back(line.text);
        }
        return texts;
    }

    LogCapture log;

private:
    Clock::time_point now_{};
    Log::Clock previousClock_;
};

TEST_F(LogRepeatTest, ARepeatedErrorIsWrittenOncePerIntervalWithTheCountLeftOut) {
    // Copies go out at 0, 50, ... 3450 ms, so the test needs an interval longer than 3.45 s.
    for (int i = 0; i < 70; ++i) {
        Log::Error("save failed");
        Advance(milliseconds(50));
    }
    // 70 copies over 3.5 s: the first passes, the rest wait.
    EXPECT_EQ(Errors(), std::vector<std::string>{"save failed"});
    Advance(Log::kRepeatInterval);
    Log::Error("save failed");
    // The copy that passes after the interval carries the count: 70 written minus the first makes
    // 69.
    EXPECT_EQ(Errors().back(), "save failed (69 repeats left out)");
    Log::Error("save failed");
    // The copy just before this is held back without time moving, so only the flush can bring out
    // its count, as the third line.
    Log::FlushRepeats();
    EXPECT_EQ(Errors().back(), "save failed (1 repeat left out)");
    EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(LogRepeatTest, DifferentLinesAndInformationLinesAreNeverHeldBack) {
    Log::Error("could not write \"GameData\"");
    Log::Error("could not write \"GameData.unreadable\"");
    Log::Info("bakiak level 3: won");
    Log::Info("bakiak level 3: won");
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(LogRepeatTest, ANewCaptureSeesTheFirstCopyAgain) {
    Log::Error("the store is full");
    // The clock has not moved, so the second copy passes only if opening a capture makes the log
    // forget earlier lines.
    LogCapture second;
    Log::Error("the store is full");
    EXPECT_EQ(second.Count("the store is full"), 1);
}

TEST(RepeatFilterTest, StaysBoundedUnderAStreamOfDifferentLines) {
    struct Case {
        const char* what;
        Clock::duration step;  // between lines
        bool repeatEach;       // a second copy of each line follows at once
        std::string lastDrained;
    };
    const std::vector<Case> cases = {
        // Old lines run out of their interval and are forgotten with nothing lost.
        {"slow stream", std::chrono::seconds(1), false, ""},
        // Every line is still counting: the oldest goes first, the newest keeps its count.
        {"burst of repeats", milliseconds(1), true, "line 9999 (1 repeat left out)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RepeatFilter filter(std::chrono::seconds(5));
        Clock::time_point now{};
        for (int i = 0; i < 10'000; ++i) {
            const std::string text = "line " + std::to_string(i);
            EXPECT_TRUE(filter.Pass(text, now).has_value());
            // The time is unchanged, so the second copy falls inside the interval and is counted
            // instead of returned.
            if (c.repeatEach) {
                EXPECT_FALSE(filter.Pass(text, now).has_value());
            }
            now += c.step;
        }
        EXPECT_LE(filter.remembered(), RepeatFilter::kCapacity);
        const std::vector<std::string> drained = filter.Drain();
        EXPECT_EQ(drained.empty() ? "" : drained.back(), c.lastDrained);
        EXPECT_EQ(filter.remembered(), 0u);
    }
}

}  // namespace

namespace {

TEST(LogEscapeTest, ControlCharactersAndBrokenUtf8AreWrittenOutVisibly) {
    struct Case {
        std::string text;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"plain text, kept", "plain text, kept"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"tab\there", "tab\\there"},
        {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"bell\x07 delete\x7f", "bell\\x07 delete\\x7F"},
        {"Rp 1.000 \xe2\x80\x94 Pulau Madura \xf0\x9f\x8e\x89",
         "Rp 1.000 \xe2\x80\x94 Pulau Madura \xf0\x9f\x8e\x89"},
        {"C1 \xc2\x9b"
         "1m next line \xc2\x85",
         "C1 \\u009B1m next line \\u0085"},
        {"stray \x80 cut \xe2\x80", "stray \\x80 cut \\xE2\\x80"},
        {"overlong \xc0\xaf surrogate \xed\xa0\x80",
         "overlong \\xC0\\xAF surrogate \\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Escaped(c.text), c.written) << c.text;
        LogCapture log;
        Log::Info(c.text);
        Log::Error(c.text);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].text, c.written);
        EXPECT_EQ(log.Lines()[1].text, c.written);
    }
}

}  // namespace
