/*
 * Checks the frame report both from outside, by running the game as a child process and reading
 * its last output line, and from inside, by feeding a FrameReport made-up frames. Read serves
 * both: it matches the line against the full expected form and extracts the figures, so a change
 * in the report's wording has to be made in its pattern too.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/FrameReport.h"
#include "platform/engine/AllocationCount.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFrames = 150;

struct Figures {
    int frames = 0;
    double gameMedian = 0, gameP99 = 0, gameMax = 0, botMedian = 0;
    double allocationsMedian = 0, allocationsMean = 0, peakMiB = 0;
};

// The report's figures when the line has the report's form exactly.
bool Read(const std::string& line, Figures& out, bool counted) {
    // The inner group does not capture, so each figure takes exactly one group number, with or
    // without decimals.
    const std::string number = R"(([0-9]+(?:\.[0-9]+)?))";
    const std::string allocations = counted
                                        ? "allocations " + number + " median, " + number + " mean"
                                        : "allocations not counted";
    const std::regex form("frame report: ([0-9]+) frames; game " + number + " us median, " +
                          number + " us p99, " + number + " us max; bot " + number +
                          " us median; " + allocations +
                          " per frame after the first second; peak resident " + number + " MiB");
    std::smatch m;
    // The whole line has to match; on a mismatch out is left untouched.
    if (!std::regex_match(line, m, form)) return false;
    out.frames = std::stoi(m[1]);
    out.gameMedian = std::stod(m[2]);
    out.gameP99 = std::stod(m[3]);
    out.gameMax = std::stod(m[4]);
    out.botMedian = std::stod(m[5]);
    if (counted) {
        out.allocationsMedian = std::stod(m[6]);
        out.allocationsMean = std::stod(m[7]);
    }
    // The two allocation figures take groups 6 and 7 when present, which moves the peak from 6 to
    // 8.
    out.peakMiB = std::stod(m[counted ? 8 : 6]);
    return true;
}

std::string LastLine(const std::string& output) {
    std::string trimmed = output;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    // For output of a single line rfind gives npos, and npos + 1 wraps to 0, so the whole text is
    // returned.
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

// The parameter is the number of the scene to run.
class HeadlessFrameReportTest : public ::testing::TestWithParam<int> {};

// Every game under its bot ends its headless run with the report, its figures in order.
TEST_P(HeadlessFrameReportTest, EndsWithTheReportLine) {
    const TempFolder folder;
    ChildProcess game(TavoroProgram(),
                      {"--headless", "--data-dir", (folder.path() / "data").string(), "--scene",
                       std::to_string(GetParam()), "--autoplay", "--frames",
                       std::to_string(kFrames), "--frame-report"},
                      folder.path() / "out");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Wait(120.0), 0) << game.Output();
    const std::string line = LastLine(game.Output());
    Figures f;
    // The line comes from another process, so the expected form follows the constant kCountable;
    // the test below reports from this process and asks Counting().
    ASSERT_TRUE(Read(line, f, AllocationCount::kCountable)) << line;
    EXPECT_EQ(f.frames, kFrames);
    EXPECT_GT(f.gameMax, 0.0);
    EXPECT_LE(f.gameMedian, f.gameP99);
    EXPECT_LE(f.gameP99, f.gameMax);
    // At least half the frames reach the median, so for counts, which are not negative, the mean
    // is at least half of it. The added 1 leaves room for rounding.
    EXPECT_LE(f.allocationsMedian, f.allocationsMean * 2.0 + 1.0);
    EXPECT_GT(f.peakMiB, 1.0);
}

// Bakiak, Balap Karung, Paku Botol and Tebak Kata by their scene numbers.
INSTANTIATE_TEST_SUITE_P(EveryGame, HeadlessFrameReportTest, ::testing::Values(2, 4, 5, 6));

// Takes microseconds for readable test numbers and converts them to the seconds a frame stores.
FrameReport::Frame At(double seconds, double gameMicroseconds, double botMicroseconds,
                      std::size_t allocations) {
    FrameReport::Frame frame;
    frame.secondsSinceFirstFrame = seconds;
    frame.gameSeconds = gameMicroseconds / 1e6;
    frame.botSeconds = botMicroseconds / 1e6;
    frame.allocations = allocations;
    return frame;
}

// The first second's frames count as frames and nothing else: a slow start says nothing of the
// steady frame.
TEST(FrameReportTest, LeavesTheFirstSecondOutOfEveryFigureButTheCount) {
    FrameReport report;
    // These two slow frames would dominate the maximum and the mean if they were counted.
    report.Add(At(0.0, 90000, 5000, 12000));
    report.Add(At(0.5, 50000, 5000, 300));
    // The game times run from 100 to 199 us, starting exactly at 1.0 s, which already counts as
    // after the first second. The middle pair is 149 and 150, and the median expected below is the
    // upper one. One frame with 50 allocations among 100 gives a mean of 0.5 and a median of 0.
    for (int i = 0; i < 100; ++i) {
        report.Add(At(1.0 + i / 60.0, 100.0 + i, 10.0, i == 99 ? 50 : 0));
    }
    Figures f;
    ASSERT_TRUE(Read(report.HeadlessLine(), f, AllocationCount::Counting()))
        << report.HeadlessLine();
    EXPECT_EQ(f.frames, 102);
    EXPECT_EQ(f.gameMedian, 150.0);
    EXPECT_EQ(f.gameP99, 199.0);
    EXPECT_EQ(f.gameMax, 199.0);
    EXPECT_EQ(f.botMedian, 10.0);
    if (AllocationCount::Counting()) {
        EXPECT_EQ(f.allocationsMedian, 0.0);
        EXPECT_DOUBLE_EQ(f.allocationsMean, 0.5);
    }
    // The longest steady frame, 199 us, prints as 0.2 ms; the 90 ms and 50 ms starts must not show
    // among those over 16.7 ms.
    EXPECT_NE(report.WindowLine().find("window: 102 frames, 0 over 16.7 ms after the first "
                                       "second (longest 0.2 ms), bot 10.0 us median"),
              std::string::npos)
        << report.WindowLine();
}

}  // namespace
