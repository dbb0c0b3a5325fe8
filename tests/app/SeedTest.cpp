#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kQuizScene = 6;

// A headless quiz played by the bot, whose questions and answers follow the seed; its output,
// the log, is the run's story.
std::string PlayQuiz(const TempFolder& folder, const std::string& name,
                     const std::vector<std::string>& seed) {
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     (folder.path() / name).string(),
                                     "--scene",
                                     std::to_string(kQuizScene),
                                     "--autoplay",
                                     "--seconds",
                                     "150"};
    args.insert(args.end(), seed.begin(), seed.end());
    ChildProcess game(TavoroProgram(), args, folder.path() / (name + ".out"));
    EXPECT_TRUE(game.started());
    EXPECT_EQ(game.Wait(120.0), 0);
    return game.Output();
}

// The seed named on the log's first line, or nothing when the first line names none.
std::optional<std::string> LoggedSeed(const std::string& output) {
    const std::string first = output.substr(0, output.find('\n'));
    const std::string prefix = "seed ";
    if (first.rfind(prefix, 0) != 0) return std::nullopt;
    return first.substr(prefix.size());
}

// Two launches without --seed play two sequences; each names its seed first, and that seed
// given back plays the same run again.
TEST(SeedTest, EveryLaunchDrawsItsOwnSeedAndNamesIt) {
    const TempFolder folder;
    const std::string first = PlayQuiz(folder, "first", {});
    const std::string second = PlayQuiz(folder, "second", {});
    const std::optional<std::string> firstSeed = LoggedSeed(first);
    const std::optional<std::string> secondSeed = LoggedSeed(second);
    ASSERT_TRUE(firstSeed) << first;
    ASSERT_TRUE(secondSeed) << second;
    EXPECT_NE(*firstSeed, *secondSeed);

    const std::string again = PlayQuiz(folder, "again", {"--seed", *firstSeed});
    EXPECT_EQ(again, first);
}

TEST(SeedTest, AGivenSeedIsTheOneNamed) {
    const TempFolder folder;
    EXPECT_EQ(LoggedSeed(PlayQuiz(folder, "fixed", {"--seed", "4242"})), "4242");
}

}  // namespace
