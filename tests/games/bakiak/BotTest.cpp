#include <string>
#include <vector>

#include "games/bakiak/BakiakBot.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

// The people left at a level end, from the bot's line "bakiak level 3: won, 6 people, ...".
int PeopleIn(const std::string& report) {
    const std::size_t comma = report.find(", ");
    return std::stoi(report.substr(comma + 2));
}

class BotTest : public BakiakSceneTest {};

// From a fresh install, the bot plays every shipped level in order through the pointer alone,
// tutorial included, and wins each; its margin falls level by level over the static levels.
TEST_F(BotTest, WinsEveryShippedLevelInOrderWithAFallingMargin) {
    firstPlay = true;
    const LevelSet shipped = ShippedOrBuiltInLevels();
    const std::size_t levels = shipped.staticLevels.size() + shipped.repeatableLevels.size();
    Load(shipped);
    BakiakBot bot(h.engine.input());
    const int frames = static_cast<int>(70.0f * static_cast<float>(levels) / h.backend.frameTime());
    for (int i = 0; i < frames && bot.reports().size() < levels; ++i) {
        bot.BeforeFrame();
        h.backend.RunFrame();
    }
    ASSERT_EQ(bot.reports().size(), levels);
    EXPECT_EQ(bot.levelsWon(), static_cast<int>(levels));
    EXPECT_EQ(bot.levelsLost(), 0);
    for (std::size_t i = 1; i < shipped.staticLevels.size(); ++i) {
        EXPECT_LT(PeopleIn(bot.reports()[i]), PeopleIn(bot.reports()[i - 1])) << bot.reports()[i];
    }
    EXPECT_EQ(StoredRecord().BakiakLevelIdx, static_cast<int>(levels));
}

}  // namespace
}  // namespace Tavoro::Bakiak
