/*
 * Plays short levels to their end, or leaves them midway, and checks what the player earns: score,
 * best score, coins, leaderboard reports and the panels that show them. Most tests write a saved
 * record before loading, run until the line stops or a panel shows, then compare the live data
 * with the stored record. The two differ on purpose at times: a coin counts in the live data once
 * it has landed but reaches the store later. A win also comes in two steps, the line stopping
 * first and the panel following two seconds after. The last tests start the coin and emoji effects
 * directly, without a run.
 */
#include <climits>
#include <vector>

#include "games/bakiak/scene/BakiakPhysics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

constexpr float kFinishZ = 40.0f;

// Everything lies on the middle of the road: holding still collects it all.
LevelData ThreePeopleFourCoins() {
    // People and coins alternate along x 0. The last coin lies 17 units before the finish, which
    // leaves it time to fly to the counter before the run ends.
    LevelData level = PlainLevel("Rewards", kFinishZ);
    level.waitingPeople = {{0, 8, 180}, {0, 14, 180}, {0, 20, 180}};
    level.coins = {{0, 5}, {0, 11}, {0, 17}, {0, 23}};
    return level;
}

class RewardsTest : public BakiakSceneTest {
protected:
    // True only once the win panel is up, two seconds after the line has stopped. Tests that need
    // the moment of the finish itself wait for isPlaying to turn false instead.
    bool Finished() const { return Shown("WinMenu"); }
};

TEST_F(RewardsTest, AWinSettlesScoresCoinsAndTheLeaderboard) {
    // The record has to be stored before Load, which starts the game from it.
    StoreRecord([](GameData& d) {
        d.BakiakMainScore = 20;
        d.BakiakBestScore = 30;
        d.CoinCount = 7;
    });
    Load(StaticOnly({ThreePeopleFourCoins()}));
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !Line()->isPlaying; }, 12.0f));
    const double finished = Time::timeAsDouble();
    // The one person the line starts with and the three collected on the way.
    EXPECT_EQ(Line()->GetBodies().size(), 4u);
    // Three people at 5 points each take the score from 20 to 35. It is already stored when the
    // line stops, before the panel shows.
    EXPECT_EQ(Data().BakiakMainScore, 35);
    EXPECT_EQ(StoredRecord().BakiakMainScore, 35);
    EXPECT_EQ(Level()->CollectedCoin, 4);
    EXPECT_EQ(SoundsPlayed("Win"), 0);
    ASSERT_TRUE(RunUntil([&] { return Finished(); }, 3.0f));
    EXPECT_NEAR(Time::timeAsDouble() - finished, 2.0, 0.03);
    EXPECT_EQ(SoundsPlayed("Win"), 1);
    EXPECT_EQ(TextUnder("WinMenu", "ScoreLabel"), "35");
    EXPECT_EQ(TextUnder("WinMenu", "BestScoreLabel"), "35");
    EXPECT_EQ(TextUnder("WinMenu", "CollectedCoinLabel"), "$4");
    EXPECT_FALSE(Shown("InGameMenu"));
    EXPECT_FALSE(Shown("GameOverMenu"));
    const GameData stored = StoredRecord();
    // The 7 coins from the record and the 4 from this run. The panel's own label shows only the 4.
    EXPECT_EQ(stored.CoinCount, 11);
    EXPECT_EQ(stored.BakiakBestScore, 35);
    EXPECT_EQ(stored.BakiakMainScore, 35);
    EXPECT_EQ(h.gameServices.Reports(), (std::vector<FakeGameServices::Report>{{35, "Bakiak"}}));
    // By now the run-out is over: everyone has turned to face back down the road and dances.
    RunSeconds(0.2f);
    for (const Ref<Transform>& body : Line()->GetBodies()) {
        EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 180, 0));
        const AnimatorStateInfo state =
            body->gameObject()->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName("Dance1") || state.IsName("Dance2")) << state.name;
    }
    // The tap moves the stored level index on from 1 to 2, and the score carries over into the
    // next level.
    Tap("NextLevelButton");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("WinMenu"));
    EXPECT_EQ(StoredRecord().BakiakLevelIdx, 2);
    EXPECT_EQ(StoredRecord().BakiakMainScore, 35);
}

// Each counter starts so close to INT_MAX that a plain addition would overflow, which is undefined
// for a signed int: the score has room for 7 but earns 15, the coins have room for 1 but earn 4,
// and the level index has no room at all.
TEST_F(RewardsTest, CountersAtTheTopOfTheirRangeStayThereInsteadOfTurningNegative) {
    StoreRecord([](GameData& d) {
        d.BakiakLevelIdx = INT_MAX;
        d.BakiakLastLevelIdx = 0;
        d.BakiakMainScore = INT_MAX - 7;
        d.CoinCount = INT_MAX - 1;
    });
    LevelSet levels;
    levels.staticLevels = {PlainLevel("Static", kFinishZ)};
    // Both repeatable levels are the same, so the outcome does not depend on which one is picked.
    // The static level holds no rewards, so playing it by mistake would leave the coins at INT_MAX
    // - 1.
    levels.repeatableLevels = {ThreePeopleFourCoins(), ThreePeopleFourCoins()};
    Load(levels);
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Finished(); }, 15.0f));
    Tap("NextLevelButton");
    const GameData stored = StoredRecord();
    EXPECT_EQ(stored.CoinCount, INT_MAX);
    EXPECT_EQ(stored.BakiakMainScore, INT_MAX);
    EXPECT_EQ(stored.BakiakBestScore, INT_MAX);
    EXPECT_EQ(stored.BakiakLevelIdx, INT_MAX);
}

TEST_F(RewardsTest, ACollectedPersonFloatsAPlusFiveAboveWhereItStood) {
    LevelData level = PlainLevel("Score", kFinishZ);
    level.waitingPeople = {{0, 6, 180}};
    Load(StaticOnly({level}));
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Line()->GetBodies().size() == 2; }, 3.0f));
    Transform* score = FindAnywhere("ScoreCollect");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->gameObject()->GetComponent<Text>()->text(), "+5");
    EXPECT_EQ(score->parent(), Level()->UIParticlesParent->transform());
    // The floating text lasts about a second and must then remove itself, or one would pile up for
    // every person collected.
    RunSeconds(1.05f);
    EXPECT_EQ(FindAnywhere("ScoreCollect"), nullptr);
}

TEST_F(RewardsTest, AGameOverClearsTheRunningScoreAndReportsTheBest) {
    StoreRecord([](GameData& d) {
        d.BakiakMainScore = 35;
        d.BakiakBestScore = 12;
    });
    LevelData level = PlainLevel("Lost", kFinishZ);
    // The line is one person against a block of 3, so it runs out and the game is lost.
    level.obstacles = {{0, 8, 5, 3}};
    Load(StaticOnly({level}));
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 8.0f));
    // The panel still shows 35 although the running score is already back at 0, so the label has
    // to be filled before the reset. The old best of 12 gives way to 35.
    EXPECT_EQ(TextUnder("GameOverMenu", "ScoreLabel"), "35");
    EXPECT_EQ(TextUnder("GameOverMenu", "BestScoreLabel"), "35");
    EXPECT_EQ(TextUnder("GameOverMenu", "CollectedCoinLabel"), "$0");
    EXPECT_EQ(Data().BakiakMainScore, 0);
    EXPECT_EQ(StoredRecord().BakiakMainScore, 0);
    EXPECT_GE(StoredRecord().BakiakBestScore, 35);
    // The board shows the best the panel showed.
    EXPECT_EQ(h.gameServices.Reports(), (std::vector<FakeGameServices::Report>{{35, "Bakiak"}}));
    EXPECT_EQ(SoundsPlayed("Lose"), 1);
    // Retry rebuilds the same level with a running score of 0.
    Tap("RetryButton");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(Level()->CurrentLevel->name(), "Level Lost");
    // Unlike a win, a loss leaves the level index where it was.
    EXPECT_EQ(StoredRecord().BakiakLevelIdx, 1);
}

// Coins that landed, and those still flying to the counter, are kept when the player leaves
// the level by Home from the pause panel.
TEST_F(RewardsTest, LeavingByHomeKeepsTheCoins) {
    StoreRecord([](GameData& d) { d.CoinCount = 7; });
    LevelData level = PlainLevel("Home", 200);
    level.coins = {{0, 4}, {0, 6}, {0, 20}};
    Load(StaticOnly({level}));
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Level()->CollectedCoin == 3; }, 5.0f));
    // A coin flies for about a second. Those at 4 and 6 have landed by the time the line has run
    // on to the one at 20, so only the third is in the air: 7 and 2 make 9 live, while the store
    // still holds 7. Leaving by Home adds the third and stores 10.
    ASSERT_EQ(Level()->ItemCollects.size(), 1u);
    EXPECT_EQ(Data().CoinCount, 9);
    EXPECT_EQ(StoredRecord().CoinCount, 7);
    Tap("PauseButton");
    Tap("PauseHomeButton");
    EXPECT_EQ(StoredRecord().CoinCount, 10);
}

TEST_F(RewardsTest, TouchingTheFinishTwiceStartsOneWin) {
    Load(StaticOnly({PlainLevel("Twice", 20)}));
    // A second finish line at the first one's place: both are touched in the same step.
    GameObject* second = GameObject::Create("FinishLine", Level()->CurrentLevel->transform());
    second->SetTag("FinishLine");
    second->transform()->SetPosition({0, 0, 20});
    AddTriggerBox(second, {5, 2, 0.5f}, {0, 1, 0});
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Shown("WinMenu"); }, 8.0f));
    // Longer than the two seconds a win waits for its panel, so a second win started by the other
    // line would have played its sound by now.
    RunSeconds(3.0f);
    EXPECT_EQ(SoundsPlayed("Win"), 1);
    EXPECT_EQ(h.gameServices.Reports().size(), 1u);
}

TEST_F(RewardsTest, ACoinTakenHalfASecondBeforeTheFinishHasLandedWhenThePanelShows) {
    LevelData level = PlainLevel("LateCoin", kFinishZ);
    // The line's front meets the coin's sphere about three units, half a second, before the
    // finish line's volume.
    level.coins = {{0, kFinishZ - 2.5f}};
    Load(StaticOnly({level}));
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Level()->CollectedCoin == 1; }, 10.0f));
    const double taken = Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return !Line()->isPlaying; }, 2.0f));
    EXPECT_NEAR(Time::timeAsDouble() - taken, 0.5, 0.1);
    // The coin has been collected but is still flying, so it does not count yet. It lands in the
    // two seconds between the finish and the panel.
    EXPECT_EQ(Data().CoinCount, 0);
    ASSERT_TRUE(RunUntil([&] { return Shown("WinMenu"); }, 3.0f));
    EXPECT_EQ(Data().CoinCount, 1);
    EXPECT_EQ(StoredRecord().CoinCount, 1);
    for (const Ref<Text>& label : Level()->CoinText) EXPECT_EQ(label->text(), "1");
}

TEST_F(RewardsTest, AFlyingCoinHeadsForTheCoinIcon) {
    Load(StaticOnly({PlainLevel("Coin", kFinishZ)}));
    Level()->CollectCoin({0, 0, 10});
    ASSERT_EQ(Level()->ItemCollects.size(), 1u);
    // This refers into ItemCollects, so it may be read only until the effect ends and leaves the
    // list; nothing below the wait uses it.
    const ItemCollectUI& effect = Level()->ItemCollects.front();
    EXPECT_EQ(effect.ContentType, ItemCollectContentType::Image);
    EXPECT_EQ(effect.AnimType, ItemCollectAnimType::EaseInOut);
    EXPECT_FALSE(effect.ScaleAnim);
    EXPECT_EQ(effect.TargetFollowPosition, Level()->CoinIcon->transform()->position());
    const Vector3 start = Level()->MainCamera->WorldToScreenPoint({0, 0, 10});
    // The effect lives on the screen, so it starts where the camera projects the coin's place in
    // the world. No frame has run since CollectCoin, so the two match exactly.
    EXPECT_EQ(effect.StartPosition, start);
    RunSeconds(1.02f);
    EXPECT_TRUE(Level()->ItemCollects.empty());
    EXPECT_EQ(Data().CoinCount, 1);
}

TEST_F(RewardsTest, TheEmojiNoticeFollowsItsHeadForFourThirdsOfASecond) {
    Load(StaticOnly({PlainLevel("Emoji", kFinishZ)}));
    Transform* head = Line()->GetBodies().front().Get();
    Level()->ShowEmoji(true, head);
    EXPECT_TRUE(Level()->EmojiActive);
    // The notice counts as active from the call, but its object shows only once frames have run.
    EXPECT_FALSE(Shown("EmojiNotif"));
    RunSeconds(0.1f);
    EXPECT_TRUE(Shown("EmojiNotif"));
    const Vector3 projected = Level()->MainCamera->WorldToScreenPoint(head->position());
    EXPECT_EQ(Level()->EmojiNotif->transform()->position(), projected);
    // Together with the 0.1 seconds above this makes 1.4, just past the 4/3 seconds the notice
    // lasts.
    RunSeconds(1.3f);
    EXPECT_FALSE(Shown("EmojiNotif"));
    EXPECT_FALSE(Level()->EmojiActive);
}

}  // namespace
}  // namespace Tavoro::Bakiak
