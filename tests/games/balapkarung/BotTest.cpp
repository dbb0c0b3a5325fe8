#include <string>

#include "games/balapkarung/BalapKarungBot.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"

namespace Tavoro::BalapKarung {
namespace {

class BotTest : public BalapKarungSceneTest {
protected:
    // Lets the bot play until it has reported this many level ends, or the time is up.
    bool PlayUntilReports(BalapKarungBot& bot, std::size_t count, float seconds) {
        return RunUntil(
            [&] {
                bot.BeforeFrame();
                return bot.reports().size() >= count;
            },
            seconds);
    }
};

// A racer held in place (its body turned kinematic) makes no headway, so the bot gives the race up;
// the race after "Retry" is watched afresh, even when it starts under the very tap that pressed the
// button.
TEST_F(BotTest, AGivenUpRaceDoesNotMakeTheBotGiveUpTheRetry) {
    Load(StaticOnly({PlainLevel("S1", 30.0f)}));
    BalapKarungBot bot(h.engine.input());
    ASSERT_TRUE(RunUntil(
        [&] {
            bot.BeforeFrame();
            return Racer()->IsPlaying;
        },
        5.0f));
    Racer()->GetComponent<Rigidbody>()->SetIsKinematic(true);
    ASSERT_TRUE(PlayUntilReports(bot, 1, 40.0f));
    EXPECT_NE(bot.reports()[0].find("lost, gave up"), std::string::npos) << bot.reports()[0];
    ASSERT_TRUE(PlayUntilReports(bot, 2, 60.0f));
    EXPECT_NE(bot.reports()[1].find(": won, "), std::string::npos) << bot.reports()[1];
}

}  // namespace
}  // namespace Tavoro::BalapKarung
