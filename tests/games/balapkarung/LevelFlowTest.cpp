/*
 * Drives the level manager through a loaded scene and checks which level it builds, what each
 * build resets and how pausing bends game time. Progress is seeded with StoreRecord before Load,
 * because the build during loading already acts on it. From there Restart(true) moves on to the
 * next level and Restart(false) rebuilds the current one. Results are read from the scene objects,
 * the record in memory and the record in the store.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/CameraController.h"
#include "presentation/Stranger.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"

namespace Tavoro::BalapKarung {
namespace {

// Five levels in all, so level numbers 1 to 5 have a fixed place and any higher number falls to
// the repeatable levels alone. The distinct names let a test tell which one was built.
LevelSet TwoAndThree() {
    LevelSet set;
    for (const char* name : {"S1", "S2"}) set.staticLevels.push_back(PlainLevel(name, 30));
    for (const char* name : {"R0", "R1", "R2"})
        set.repeatableLevels.push_back(PlainLevel(name, 30));
    return set;
}

class LevelFlowTest : public BalapKarungSceneTest {
protected:
    std::string Built() const { return Level()->CurrentLevel->name(); }
};

TEST_F(LevelFlowTest, LevelsComeStaticThenInOrderThenAtRandom) {
    Load(TwoAndThree());
    const std::vector<std::string> ordered = {"Level S1", "Level S2", "Level R0", "Level R1",
                                              "Level R2"};
    // Load has already built the first level, so the first pass only checks. The stored number
    // counts from 1: S1 is 1, R0 is 3 and R2 is 5.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (i > 0) Level()->Restart(true);
        EXPECT_EQ(Built(), ordered[i]);
        EXPECT_EQ(StoredRecord().BalapKarungLevelIdx, static_cast<int>(i) + 1);
    }
    // Past the fifth level the pick is random, so the test can demand only that no level comes
    // twice in a row and that the played list is saved with each build.
    for (int round = 0; round < 12; ++round) {
        const std::string before = Built();
        Level()->Restart(true);
        EXPECT_NE(Built(), before) << "round " << round;
        EXPECT_EQ(StoredRecord().BalapKarungPlayedLevelIdx, Data().BalapKarungPlayedLevelIdx);
    }
}

TEST_F(LevelFlowTest, ARetryAndAReloadRebuildTheSameLevel) {
    // Level 9 lies past the five in fixed order, so the stored last index, 1, decides what is
    // built: R1. A fresh random pick would make a retry or a reload change the course.
    StoreRecord([](GameData& d) {
        d.BalapKarungLevelIdx = 9;
        d.BalapKarungLastLevelIdx = 1;
        d.BalapKarungPlayedLevelIdx = {1};
    });
    Load(TwoAndThree());
    EXPECT_EQ(Built(), "Level R1");
    Level()->Restart(false);
    EXPECT_EQ(Built(), "Level R1");
    EXPECT_EQ(Data().BalapKarungLevelIdx, 9);
    SceneManager::LoadScene(0);
    h.backend.RunFrame();
    EXPECT_EQ(Built(), "Level R1");
    // Rebuilding must not enter the level in the played list a second time.
    EXPECT_EQ(Data().BalapKarungPlayedLevelIdx, (std::vector<int>{1}));
}

TEST_F(LevelFlowTest, AStoredLastLevelPastTheListReplaysTheFirstRepeatable) {
    // Valid indices are 0 to 2, so 7 cannot be used. The replacement, 0, is also written back to
    // the store.
    StoreRecord([](GameData& d) {
        d.BalapKarungLevelIdx = 12;
        d.BalapKarungLastLevelIdx = 7;
    });
    Load(TwoAndThree());
    EXPECT_EQ(Built(), "Level R0");
    EXPECT_EQ(h.log.Count("Balap Karung: stored last level 7 is not among the 3 repeatable "
                          "levels; replaying the first"),
              1);
    EXPECT_EQ(StoredRecord().BalapKarungLastLevelIdx, 0);
}

TEST_F(LevelFlowTest, EachBuildBringsBothRacersTheCrowdAndTheOpeningPanel) {
    StoreRecord([](GameData& d) { d.CoinCount = 17; });
    LevelData level = PlainLevel("Crowd", 30);
    level.spectators = {{.x = 5, .z = 4}, {.x = -5, .z = 10}};
    Load(StaticOnly({level, level}));
    auto* rig = FindObjectOfType<CameraController>();
    for (int build = 0; build < 2; ++build) {
        // The second round first leaves behind what a finished race would: a winner, coins, the
        // win camera and a partly filled bar. Each value differs from its starting one, so a reset
        // left out of the rebuild shows up below.
        if (build > 0) {
            Level()->HasWinner = true;
            Level()->CollectedCoin = 4;
            rig->TargetOffset = rig->WinOffset;
            Level()->LevelProgressBar->SetFillAmount(0.7f);
            Level()->Restart(true);
        }
        // Counted straight after Restart, with no frame in between, so the racers of the previous
        // build must already be gone.
        EXPECT_EQ(FindObjectsOfType<Player>().size(), 1u);
        EXPECT_EQ(FindObjectsOfType<AI>().size(), 1u);
        EXPECT_EQ(Racer()->transform()->position().x, -1.25f);
        EXPECT_EQ(Opponent()->transform()->position().x, 1.25f);
        EXPECT_FALSE(Level()->HasWinner);
        EXPECT_EQ(Level()->CollectedCoin, 0);
        EXPECT_EQ(Level()->LevelProgressBar->fillAmount(), 0.0f);
        EXPECT_EQ(rig->TargetOffset, rig->NormalOffset);
        EXPECT_EQ(World::Current().FindGameObjectsWithTag("Strangers").size(), 0u);
        const std::vector<Stranger*> crowd = FindObjectsOfType<Stranger>();
        ASSERT_EQ(crowd.size(), 2u);
        EXPECT_EQ(crowd[0]->transform()->position(), Vector3(5, 0, 4));
        // Being children of the level object ties the spectators to that level's lifetime, so they
        // do not add up over builds.
        EXPECT_EQ(crowd[0]->transform()->parent(), Level()->CurrentLevel->transform());
        for (const Ref<Text>& label : Level()->LevelText) {
            EXPECT_EQ(label->text(), std::to_string(build + 1));
        }
        for (const Ref<Text>& label : Level()->CoinText) EXPECT_EQ(label->text(), "17");
        EXPECT_TRUE(Shown("MainMenu"));
        EXPECT_FALSE(Shown("InGameMenu"));
        EXPECT_FALSE(Shown("WinMenu"));
        EXPECT_FALSE(Racer()->IsPlaying);
        EXPECT_FALSE(Opponent()->IsPlaying);
        h.backend.RunFrame();
    }
}

TEST_F(LevelFlowTest, TheRacersWearTheCurrentSkin) {
    StoreRecord([](GameData& d) { d.CurrentSkinIdx = 1; });
    Load(TwoAndThree());
    // The casts give the braced list a single element type; Player* and AI* side by side would not
    // deduce one.
    for (Character* racer :
         {static_cast<Character*>(Racer()), static_cast<Character*>(Opponent())}) {
        Transform* holder = racer->transform()->GetChild(0)->GetChild(0);
        ASSERT_EQ(holder->childCount(), 2);
        EXPECT_NE(holder->GetChild(0)->gameObject()->name().find("Outfit"), std::string::npos);
    }
}

TEST_F(LevelFlowTest, TheTutorialShowsOnTheFirstRaceOnlyAndTimeComesBack) {
    firstPlay = true;
    Load(TwoAndThree());
    StartRun();
    EXPECT_TRUE(Level()->Paused);
    EXPECT_TRUE(Shown("TutorialMenu"));
    EXPECT_FALSE(Shown("InGameMainMenu"));
    // Saved as soon as the tutorial opens, so leaving the game halfway through does not bring it
    // back.
    EXPECT_TRUE(StoredRecord().BalapKarungTutorial);
    RunSeconds(3.0f);
    EXPECT_LT(Time::timeScale(), 0.1f);
    Tap("TutorialCloseButton");
    EXPECT_TRUE(Shown("InGameMainMenu"));
    Level()->StopTutorial();
    ASSERT_TRUE(RunUntil([&] { return !Level()->Paused && !Level()->Resuming; }, 20.0f));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Level()->Restart(false);
    StartRun();
    EXPECT_FALSE(Level()->Paused);
    EXPECT_FALSE(Shown("TutorialMenu"));
}

TEST_F(LevelFlowTest, ResumingEndsOnNormalSpeedAtEveryFrameRate) {
    Load(TwoAndThree());
    // The steps run from a millisecond to two and a half seconds. The exact comparison with 1
    // below fails if a long step overshoots normal speed or a short one stops just beneath it.
    for (const float frame : {0.001f, 1.0f / 240, 1.0f / 60, 0.05f, 0.34f, 2.5f}) {
        h.backend.SetFrameTime(frame);
        Level()->Pause();
        h.backend.RunFrames(5);
        EXPECT_LT(Time::timeScale(), 1.0f) << frame;
        Level()->Resume();
        ASSERT_TRUE(RunUntil([&] { return !Level()->Paused && !Level()->Resuming; }, 30.0f))
            << frame;
        EXPECT_EQ(Time::timeScale(), 1.0f) << frame;
    }
}

TEST_F(LevelFlowTest, ThePauseButtonHoldsTheRaceAndResumeBringsItBack) {
    Load(TwoAndThree());
    StartRun();
    Tap("PauseButton");
    EXPECT_TRUE(Shown("PauseMenu"));
    // Time needs a while to slow down, so the opponent's position is taken after five seconds; the
    // small tolerance below allows for a remaining creep.
    RunSeconds(5.0f);
    const Vector3 held = Opponent()->transform()->position();
    RunSeconds(1.0f);
    EXPECT_LT((Opponent()->transform()->position() - held).magnitude(), 0.1f);
    Tap("ResumeButton");
    EXPECT_FALSE(Shown("PauseMenu"));
    ASSERT_TRUE(RunUntil([&] { return !Level()->Paused; }, 20.0f));
}

TEST_F(LevelFlowTest, TheHomeButtonGoesBackToTheHub) {
    Load(TwoAndThree());
    // Two empty scenes are enough, since only the index of the active one is checked.
    h.engine.scenes().SetSceneList({{"Startup", [] {}}, {"Hub", [] {}}});
    Tap("HomeButton");
    h.backend.RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

}  // namespace
}  // namespace Tavoro::BalapKarung
