/*
 * Plays races to their end and checks what the player gets: place, score, best, coins, sounds,
 * leaderboard reports and the panel shown. A finish is settled at once, but the win panel and its
 * sound follow about two seconds of game time later, so most tests cross the line and then run
 * until the panel shows. Some races are driven through the pointer, others put the racer on the
 * line directly. The store and the fake game services show what was kept and sent.
 */
#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"

namespace Tavoro::BalapKarung {
namespace {

constexpr float kFinishZ = 30.0f;

class RewardsTest : public BalapKarungSceneTest {
protected:
    bool Won() const { return Shown("WinMenu"); }
    // The player's racer crossing the finish line at z, as the trigger would report it.
    void CrossAt(float z) {
        // Marks the racer as racing without a StartRun. The tagged object sits at x = 100, far off
        // the course, so the finish is reported by this call alone, and the score follows from the
        // racer's own z.
        Player& racer = *Racer();
        racer.IsPlaying = true;
        racer.transform()->SetPosition({-1.25f, 1.0f, z});
        racer.OnBaseTriggerEnter(TriggerOf(Tagged("FinishLine", {100, 0, 0})));
    }
    std::vector<FakeGameServices::Report> Reports() const { return h.gameServices.Reports(); }
};

// The win panel says which of the two the player came home.
TEST_F(RewardsTest, TheWinPanelNamesThePlayersPlace) {
    struct Case {
        bool opponentFirst;
        const char* title;
    };
    for (const Case& c : {Case{false, "Kamu juara 1!"}, Case{true, "Kamu juara 2"}}) {
        Load(StaticOnly({PlainLevel("Place", kFinishZ)}));
        // Places go by order of crossing, so the opponent has to be sent over the line before the
        // player. Its finish alone does not open the panel.
        if (c.opponentFirst) {
            Opponent()->IsPlaying = true;
            Opponent()->OnBaseTriggerEnter(TriggerOf(Tagged("FinishLine", {100, 0, 0})));
        }
        CrossAt(kFinishZ);
        ASSERT_TRUE(RunUntil([&] { return Won(); }, 3.0f));
        EXPECT_EQ(TextUnder("WinMenu", "Title"), c.title);
    }
}

// From the finish until the win panel shows, the confetti rises behind the racer, where it comes
// to rest, and never comes near the camera; the camera frames the racer head to foot.
TEST_F(RewardsTest, TheFinishFramesTheDancerInItsConfetti) {
    Load(StaticOnly({PlainLevel("Finish", kFinishZ)}));
    StartRun();
    Release(pointer);
    // Three units short of the line and leaning forward, the racer crosses by its own movement, so
    // the camera and confetti are seen after a natural finish.
    Racer()->transform()->SetPositionAndRotation({-1.25f, 1.0f, kFinishZ - 3.0f},
                                                 Quaternion::AngleAxis(60.0f, Vector3::right()));
    ASSERT_TRUE(RunUntil([&] { return !Racer()->IsPlaying; }, 5.0f));
    const Camera& camera = *Camera::main();
    int particlesSeen = 0;
    float nearest = Mathf::Infinity;
    // The condition doubles as a probe: each time it is asked, it measures the particles alive at
    // that moment, up to the one where the panel appears.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const Particle& particle : Level()->FinishConvettiFX->particles()) {
                ++particlesSeen;
                nearest = std::min(
                    nearest, (particle.position - camera.transform()->position()).magnitude());
            }
            return Won();
        },
        3.0f));
    // Without a particle the nearest distance would stay infinite and the check after this one
    // would pass on nothing.
    EXPECT_GT(particlesSeen, 0);
    EXPECT_GT(nearest, 3.0f);
    // The racer's position is its middle, 0.95 above the feet; twice that gives the 1.9 used for
    // the top of the head.
    const Vector3 feet = Racer()->transform()->position() - Vector3(0, 0.95f, 0);
    const Vector3 confetti = Level()->FinishConvettiFX->transform()->position();
    EXPECT_NEAR(confetti.z - feet.z, 2.5f, 0.5f);
    for (float above : {0.0f, 1.9f}) {
        const Vector3 seen = camera.WorldToViewportPoint(feet + Vector3(0, above, 0));
        // A viewport point is in front of the camera when z is positive, and inside the picture
        // when x and y lie between 0 and 1.
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_GT(seen.y, 0.0f) << above;
        EXPECT_LT(seen.y, 1.0f) << above;
        EXPECT_GT(seen.x, 0.0f) << above;
        EXPECT_LT(seen.x, 1.0f) << above;
    }
    // The next level opens on its own start, with no confetti left over from this finish.
    Tap("NextLevelButton");
    h.backend.RunFrame();
    EXPECT_EQ(Level()->FinishConvettiFX->particleCount(), 0);
}

// Through the pointer alone: a held drag of an eighth of the screen leans the racer 60 degrees
// and it hops home.
TEST_F(RewardsTest, AWonRaceSettlesScoresAndCoinsAndReportsTheBest) {
    // A running score of 20 plus a course of 30 ends between 47 and 50, which beats the best of 30
    // even at the lower end.
    StoreRecord([](GameData& d) {
        d.BalapKarungMainScore = 20;
        d.BalapKarungBestScore = 30;
        d.CoinCount = 7;
    });
    LevelData level = PlainLevel("Rewards", kFinishZ);
    // Right in front of the racer, where its first hop takes it.
    level.coins = {{.x = -1.25f, .z = 1.0f, .height = 1.0f}};
    Load(StaticOnly({level}));
    const int interstitials = QelManager::AdManager::InterstitialCounter();
    const Vector2 from = StartRun();
    Move(from - Vector2(Screen::width() / 8.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return !Racer()->IsPlaying; }, 20.0f));
    // Taken at the moment the racer stops playing, to measure the wait until the panel.
    const double crossed = Time::timeAsDouble();
    // The racer's middle is a little short of the line when its front meets it.
    const int score = Data().BalapKarungMainScore;
    EXPECT_GE(score, 20 + static_cast<int>(kFinishZ) - 3);
    EXPECT_LE(score, 20 + static_cast<int>(kFinishZ));
    EXPECT_EQ(Level()->CollectedCoin, 1);
    // The win sound belongs to the panel, not to the crossing.
    EXPECT_EQ(SoundsPlayed("Win"), 0);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 3.0f));
    EXPECT_NEAR(Time::timeAsDouble() - crossed, 2.0, 0.03);
    EXPECT_EQ(SoundsPlayed("Win"), 1);
    EXPECT_EQ(TextUnder("WinMenu", "ScoreLabel"), std::to_string(score));
    EXPECT_EQ(TextUnder("WinMenu", "BestScoreLabel"), std::to_string(score));
    EXPECT_EQ(TextUnder("WinMenu", "CollectedCoinLabel"), "1 Coin");
    EXPECT_FALSE(Shown("InGameMenu"));
    // Every game end is counted toward the next interstitial.
    EXPECT_NE(QelManager::AdManager::InterstitialCounter(), interstitials);
    EXPECT_EQ(Reports(), (std::vector<FakeGameServices::Report>{{score, "Balap Karung"}}));
    const GameData stored = StoredRecord();
    EXPECT_EQ(stored.CoinCount, 8);
    EXPECT_EQ(stored.BalapKarungBestScore, score);
    EXPECT_EQ(stored.BalapKarungMainScore, score);
    Tap("NextLevelButton");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(StoredRecord().BalapKarungLevelIdx, 2);
}

TEST_F(RewardsTest, ThreeCoinsReadThreeCoinAndLandOnTheBalanceAsTheyArrive) {
    StoreRecord([](GameData& d) { d.CoinCount = 10; });
    Load(StaticOnly({PlainLevel("Coins", kFinishZ)}));
    // A collected coin counts for the race at once but reaches the balance only when its flying
    // icon arrives, about a second later. Hence 3 and 10 now, then 13 with no icon left.
    for (float z : {4.0f, 6.0f, 8.0f}) Level()->CollectCoin({-1.25f, 1.0f, z});
    EXPECT_EQ(Level()->CollectedCoin, 3);
    EXPECT_EQ(Data().CoinCount, 10);
    ASSERT_NE(FindAnywhere("CoinCollect"), nullptr);
    EXPECT_EQ(FindAnywhere("CoinCollect")->parent(), Level()->UIParticlesParent->transform());
    RunSeconds(1.05f);
    EXPECT_EQ(Data().CoinCount, 13);
    EXPECT_EQ(FindAnywhere("CoinCollect"), nullptr);
    CrossAt(kFinishZ);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 3.0f));
    EXPECT_EQ(TextUnder("WinMenu", "CollectedCoinLabel"), "3 Coin");
    // Still 13: the win saves the balance and does not add the race's coins again.
    EXPECT_EQ(StoredRecord().CoinCount, 13);
}

TEST_F(RewardsTest, TheCoinLabelHasNoPlural) {
    // Spelling out the first pair fixes the element type that the plain braces after it rely on.
    for (auto [coins, text] : {std::pair{0, "0 Coin"}, {1, "1 Coin"}, {3, "3 Coin"}}) {
        EXPECT_EQ(LevelManager::CoinLabel(coins), text);
    }
}

TEST_F(RewardsTest, TheBestStaysWhenTheRunningScoreIsBelowIt) {
    StoreRecord([](GameData& d) {
        // Starts at 500 - 30 = 470, so this win brings the running score to exactly 500, below the
        // best of 800.
        d.BalapKarungMainScore = 500 - static_cast<int>(kFinishZ);
        d.BalapKarungBestScore = 800;
    });
    Load(StaticOnly({PlainLevel("Best", kFinishZ)}));
    // The fraction is dropped: 30.6 scores 30. Rounding would show 501.
    CrossAt(kFinishZ + 0.6f);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 3.0f));
    EXPECT_EQ(TextUnder("WinMenu", "ScoreLabel"), "500");
    EXPECT_EQ(TextUnder("WinMenu", "BestScoreLabel"), "800");
    // The leaderboard receives the best score, not the 500 just reached.
    EXPECT_EQ(Reports(), (std::vector<FakeGameServices::Report>{{800, "Balap Karung"}}));
}

// Two wins add up; giving up then shows the sum, may raise the best, and starts again from 0.
TEST_F(RewardsTest, WinsAddUpUntilAGameOverResetsTheRunningScore) {
    Load(StaticOnly({PlainLevel("One", 120.0f), PlainLevel("Two", 150.0f)}));
    // Crossing at 120.4 and 150.9 scores 120 and 150, together 270; rounding either sum or parts
    // up would give 271.
    CrossAt(120.4f);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 3.0f));
    EXPECT_EQ(TextUnder("WinMenu", "ScoreLabel"), "120");
    Tap("NextLevelButton");
    CrossAt(150.9f);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 3.0f));
    EXPECT_EQ(TextUnder("WinMenu", "ScoreLabel"), "270");
    // Rebuilds the second level for another try and keeps the running score, which giving up then
    // shows without adding any distance.
    Level()->Restart(false);
    StartRun();
    Tap("GiveUpButton");
    EXPECT_FALSE(Racer()->IsPlaying);
    ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 3.0f));
    EXPECT_EQ(TextUnder("GameOverMenu", "ScoreLabel"), "270");
    EXPECT_EQ(TextUnder("GameOverMenu", "BestScoreLabel"), "270");
    EXPECT_EQ(TextUnder("GameOverMenu", "CollectedCoinLabel"), "0 Coin");
    EXPECT_EQ(StoredRecord().BalapKarungMainScore, 0);
    EXPECT_EQ(StoredRecord().BalapKarungBestScore, 270);
    // One report for each win; giving up sends none.
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_EQ(SoundsPlayed("Lose"), 1);
    Tap("RetryButton");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(Level()->CurrentLevel->name(), "Level Two");
    EXPECT_EQ(StoredRecord().BalapKarungLevelIdx, 2);
}

TEST_F(RewardsTest, ASecondWinInTheWaitStartsNoSecondSequence) {
    Load(StaticOnly({PlainLevel("Twice", kFinishZ)}));
    CrossAt(kFinishZ);
    // Halfway through the two-second wait, so the call after it meets a sequence still under way.
    // Three more seconds are enough for a second one to have shown itself.
    RunSeconds(1.0f);
    Level()->SetWin();
    RunSeconds(3.0f);
    EXPECT_TRUE(Won());
    EXPECT_EQ(SoundsPlayed("Win"), 1);
    EXPECT_EQ(Reports().size(), 1u);
    // Once it has finished, the sequence may run again.
    Level()->SetWin();
    RunSeconds(2.5f);
    EXPECT_EQ(SoundsPlayed("Win"), 2);
}

TEST_F(RewardsTest, WhileGameTimeIsHeldTheWaitDoesNotPass) {
    Load(StaticOnly({PlainLevel("Held", kFinishZ)}));
    Level()->Pause();
    // After eight seconds the time scale is below a thousandth, so the ten seconds that follow the
    // crossing add less than 0.01 seconds of game time to a wait of two.
    RunSeconds(8.0f);
    EXPECT_LT(Time::timeScale(), 1e-3f);
    CrossAt(kFinishZ);
    RunSeconds(10.0f);
    EXPECT_FALSE(Won());
    Level()->Resume();
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 10.0f));
    ASSERT_TRUE(RunUntil([&] { return !Level()->Paused; }, 10.0f));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RewardsTest, GivingUpBeforeTheStartOrAfterTheFinishDoesNothing) {
    Load(StaticOnly({PlainLevel("Idle", kFinishZ)}));
    EXPECT_FALSE(Shown("GiveUpButton"));
    CrossAt(kFinishZ);
    // Forces the menu back on so that the button can be tapped at all; the tap must then leave the
    // win sequence undisturbed.
    Level()->InGameMenu->SetActive(true);
    Tap("GiveUpButton");
    RunSeconds(2.5f);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(Shown("GameOverMenu"));
    EXPECT_EQ(SoundsPlayed("Lose"), 0);
}

}  // namespace
}  // namespace Tavoro::BalapKarung
