#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/InputHistory.h"
#include "platform/replay/ReplayReader.h"
#include "tests/support/TempFolder.h"

namespace {

ReplayStart Start() {
    ReplayStart start;
    start.seed = 77;
    start.scene = 2;
    start.stored = {{"GameData", R"({"CoinCount":3})"}};
    return start;
}

// F9's report is a replay of the run from its start: every frame kept, in order, with the
// checks between them.
TEST(InputHistoryTest, AReportIsAReplayOfEveryFrameKept) {
    const TempFolder folder;
    InputHistory history(Start());
    ReplayFrame frame;
    for (int i = 0; i < 150; ++i) {
        frame.held = i >= 10 && i < 20;
        frame.down = i == 10;
        frame.up = i == 20;
        frame.x = static_cast<float>(i);
        history.Frame(frame);
        if (i % 60 == 59) history.Check(WorldCheck{static_cast<std::uint64_t>(i), 2, 5, 9, 1});
    }
    const std::filesystem::path file = folder.path() / "report.replay";
    std::string error;
    ASSERT_TRUE(history.Write(file, error)) << error;
    std::optional<ReplayReader> reader = ReplayReader::Load(file, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->frameCount(), 150u);
    EXPECT_EQ(reader->start().stored, Start().stored);
    EXPECT_FALSE(reader->end());
    int frames = 0, checks = 0;
    for (auto item = reader->Next(); item != ReplayReader::Item::Over; item = reader->Next()) {
        if (item == ReplayReader::Item::Check) {
            ++checks;
            continue;
        }
        EXPECT_EQ(reader->frame().x, static_cast<float>(frames));
        EXPECT_EQ(reader->frame().down, frames == 10);
        ++frames;
    }
    EXPECT_EQ(checks, 2);
}

// A run longer than the room keeps what it holds: a report then ends where the room did, still
// a whole replay of those frames.
TEST(InputHistoryTest, AFullHistoryKeepsWhatItHolds) {
    const TempFolder folder;
    InputHistory history(Start());
    ReplayFrame frame;
    for (std::size_t i = 0; i < InputHistory::kRoomBytes + 100; ++i) history.Frame(frame);
    EXPECT_TRUE(history.full());
    EXPECT_LE(history.frames(), InputHistory::kRoomBytes);
    const std::filesystem::path file = folder.path() / "full.replay";
    std::string error;
    ASSERT_TRUE(history.Write(file, error)) << error;
    std::optional<ReplayReader> reader = ReplayReader::Load(file, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->frameCount(), history.frames());
}

}  // namespace
