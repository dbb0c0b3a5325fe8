#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

std::filesystem::path GoldenReplay(const std::string& game) {
    const char* source = std::getenv("TAVORO_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/data/replays" / (game + ".replay");
}

// The replay's own lines, which say where and how a run departed.
std::string ReplayLines(const std::string& output) {
    std::istringstream lines(output);
    std::string kept, line;
    while (std::getline(lines, line)) {
        if (line.find("replay: ") != std::string::npos || line.rfind("tavoro: ", 0) == 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

class GoldenReplayTest : public testing::TestWithParam<std::string> {};

// One short bot run of each game, recorded once and kept in the tree, plays back to its
// recorded end and stored record. A change that alters a game on purpose records them again.
TEST_P(GoldenReplayTest, PlaysToItsRecordedEnd) {
    const TempFolder folder;
    const std::filesystem::path replay = GoldenReplay(GetParam());
    ASSERT_TRUE(std::filesystem::exists(replay)) << replay;
    ChildProcess game(TavoroProgram(),
                      {"--headless", "--replay", replay.string(), "--data-dir",
                       (folder.path() / "data").string()},
                      folder.path() / "out");
    ASSERT_TRUE(game.started());
    const std::optional<int> code = game.Wait(600.0);
    const std::string output = game.Output();
    EXPECT_EQ(code, 0) << ReplayLines(output) << "The golden replay " << replay.filename()
                       << " no longer plays as it was recorded. If your change alters how "
                       << GetParam()
                       << " plays on purpose, record the golden replays again with `make "
                          "replays` and say why in the commit; if it should not, this is where "
                          "the game's behaviour changed.";
    EXPECT_NE(output.find("the stored record is the recorded one, byte for byte"),
              std::string::npos)
        << ReplayLines(output);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GoldenReplayTest,
                         testing::Values("bakiak", "balapkarung", "jarumbotol", "tebakilmu"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
