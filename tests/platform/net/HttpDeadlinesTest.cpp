/*
 * Drives HttpDeadlines with made-up points in time, so no test sleeps or opens a connection. The
 * parameterised test watches one transfer and plays a list of seconds through Check, comparing the
 * reason it gives for ending, if it gives one. The last test covers ids that are not being
 * watched.
 */
#include "platform/net/HttpDeadlines.h"

#include <gtest/gtest.h>

#include "tests/support/NetTestSupport.h"

namespace {

using namespace std::chrono_literals;

// Each second of a transfer: what it has received by then, and why it ends then, if it does.
struct Second {
    HttpProgress progress;
    std::string ends;
};

class HttpDeadlinesTransferTest : public ::testing::TestWithParam<std::vector<Second>> {};

TEST_P(HttpDeadlinesTransferTest, ATransferEndsAtTheFirstLimitItPasses) {
    HttpOptions options = ShortHttpOptions();
    // Four seconds leave room for the last case to keep up its speed until the total limit ends
    // it.
    options.totalTimeout = 4s;
    const HttpDeadlines::Clock::time_point start{};
    HttpDeadlines deadlines;
    deadlines.Watch(1, options, start);
    int second = 0;
    for (const Second& s : GetParam()) {
        ++second;
        SCOPED_TRACE(second);
        const auto now = start + std::chrono::seconds(second);
        // One millisecond before each full second the transfer must still be running, which pins
        // the limit to the exact moment.
        EXPECT_FALSE(deadlines.Check(1, s.progress, now - 1ms));
        // An empty string in the table stands for no reason to end.
        EXPECT_EQ(deadlines.Check(1, s.progress, now).value_or(""), s.ends);
    }
}

const std::string kSlow = "the answer came slower than 16 bytes a second for 1 s";

// In the third list only 110 - 100 = 10 bytes arrive in the second window, under the required 16.
// The last list gains exactly 16 each second, which is enough.
INSTANTIATE_TEST_SUITE_P(
    Transfers, HttpDeadlinesTransferTest,
    ::testing::Values(
        std::vector<Second>{{{false, 0}, "no answer within 1000 ms"}},
        std::vector<Second>{{{true, 0}, kSlow}},
        // The speed counts window by window: a fast first second does not carry a slow second.
        std::vector<Second>{{{true, 100}, ""}, {{true, 110}, kSlow}},
        std::vector<Second>{{{true, 16}, ""},
                            {{true, 32}, ""},
                            {{true, 48}, ""},
                            {{true, 64}, "the transfer took longer than 4000 ms"}}));

TEST(HttpDeadlinesTest, AForgottenOrUnknownTransferHasNoDeadline) {
    HttpDeadlines deadlines;
    const HttpDeadlines::Clock::time_point start{};
    deadlines.Watch(1, ShortHttpOptions(), start);
    deadlines.Forget(1);
    EXPECT_FALSE(deadlines.Check(1, {}, start + 1h));
    EXPECT_FALSE(deadlines.Check(2, {}, start + 1h));
    EXPECT_TRUE(deadlines.Watched().empty());
}

}  // namespace
