/*
 * Runs the program once with --soak and checks its output against the game registry, so a newly
 * registered game with a bot is covered without a change here.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/GameRegistry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// `--soak N` plays N levels of every game that has a bot and says what the heap did.
TEST(SoakTest, EveryGameWithABotPlaysItsLevelsAndTheHeapIsReported) {
    TempFolder folder;
    ChildProcess soak(
        TavoroProgram(),
        {"--soak", "2", "--seed", "1", "--data-dir", (folder.path() / "data").string()},
        folder.path() / "out");
    ASSERT_TRUE(soak.started());
    EXPECT_EQ(soak.Wait(600.0), 0);
    const std::string output = soak.Output();
    int games = 0;
    for (const GameEntry& game : RegisteredGames()) {
        if (!game.makeBot) continue;
        ++games;
        // The id and level count must match exactly; the heap figures vary, so only the words
        // around them are looked for, from this line onward.
        const std::size_t line = output.find("soak " + game.id + ": 2 levels, ");
        ASSERT_NE(line, std::string::npos) << output;
        EXPECT_NE(output.find(" at the start, ", line), std::string::npos);
        EXPECT_NE(output.find(" since level 2); ", line), std::string::npos);
    }
    // Without this, a registry with no bots would pass unchecked.
    EXPECT_GT(games, 0);
}

}  // namespace
