/*
 * Checks which level the Bakiak scene builds for a given save record and what it writes back to
 * that record. A test may first put a record in the store; it then loads the scene and steps on
 * with Restart, where true moves to the next level and false replays the present one. Static
 * levels come first, then the repeatable ones once in order, then random draws. The built level is
 * recognised by its object's name, and the level number, last index and played list are compared
 * in the live record and often in the stored one too.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

// Three static and four repeatable levels, told apart by name.
LevelSet ThreeAndFour() {
    LevelSet set;
    for (const char* name : {"S1", "S2", "S3"}) set.staticLevels.push_back(PlainLevel(name, 30));
    // Repeatable names count from 0 so that the digit equals the index kept in BakiakLastLevelIdx;
    // static names count from 1 like the level number.
    for (const char* name : {"R0", "R1", "R2", "R3"}) {
        set.repeatableLevels.push_back(PlainLevel(name, 30));
    }
    return set;
}

class LevelChoiceTest : public BakiakSceneTest {
protected:
    // The built object is named "Level " followed by the name in the level data.
    std::string Built() const { return Level()->CurrentLevel->name(); }
    static std::string Repeatable(int index) { return "Level R" + std::to_string(index); }
    // In "Level R2" the digit is character 7, after six characters of prefix and the R. This holds
    // only for a repeatable level with a one-digit index.
    int RepeatableIndex() const { return Built()[7] - '0'; }
};

TEST_F(LevelChoiceTest, StaticLevelsThenRepeatablesInOrder) {
    Load(ThreeAndFour());
    struct Step {
        int level;
        const char* built;
        int last;
    };
    // The last index stays -1 through the static levels. Level 4 is the first after three static
    // ones, so its index is 4 - 3 - 1 = 0.
    const std::vector<Step> steps = {
        {1, "Level S1", -1}, {2, "Level S2", -1}, {3, "Level S3", -1}, {4, "Level R0", 0},
        {5, "Level R1", 1},  {6, "Level R2", 2},  {7, "Level R3", 3},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Loading the scene already built level 1, so the first step needs no Restart.
        if (i > 0) Level()->Restart(true);
        const Step& step = steps[i];
        EXPECT_EQ(Data().BakiakLevelIdx, step.level);
        EXPECT_EQ(Built(), step.built) << "level " << step.level;
        EXPECT_EQ(Data().BakiakLastLevelIdx, step.last) << "level " << step.level;
        // The pass in order leaves the played list empty; only random draws fill it.
        EXPECT_TRUE(Data().BakiakPlayedLevelIdx.empty());
        // Saved together with the level number.
        EXPECT_EQ(StoredRecord().BakiakLevelIdx, step.level);
        EXPECT_EQ(StoredRecord().BakiakLastLevelIdx, step.last);
    }
}

TEST_F(LevelChoiceTest, RandomPhaseNeverRepeatsTheLastOrAPlayedLevel) {
    // Level 7 is the last one in order (7 - 3 - 1 = 3), so the first Restart below is already a
    // random draw.
    StoreRecord([](GameData& d) {
        d.BakiakLevelIdx = 7;
        d.BakiakLastLevelIdx = 3;
    });
    Load(ThreeAndFour());
    ASSERT_EQ(Built(), Repeatable(3));
    std::vector<int> playedBefore;
    for (int round = 0; round < 40; ++round) {
        const int previous = Data().BakiakLastLevelIdx;
        // Copied before Restart, because the draw itself changes the list.
        playedBefore = Data().BakiakPlayedLevelIdx;
        Level()->Restart(true);
        const int drawn = RepeatableIndex();
        // Just after the played list has been emptied, this rule alone keeps the same level from
        // coming twice in a row.
        EXPECT_NE(drawn, previous) << "round " << round;
        EXPECT_EQ(std::count(playedBefore.begin(), playedBefore.end(), drawn), 0) << round;
        EXPECT_EQ(Data().BakiakLastLevelIdx, drawn);
        // Every fourth draw has used up all four and the record starts over.
        const std::size_t expectedPlayed = (round + 1) % 4;
        EXPECT_EQ(Data().BakiakPlayedLevelIdx.size(), expectedPlayed) << "round " << round;
        EXPECT_EQ(StoredRecord().BakiakPlayedLevelIdx, Data().BakiakPlayedLevelIdx);
    }
}

TEST_F(LevelChoiceTest, WithTwoRepeatablesTheRandomPhaseAlternates) {
    // With three static and two repeatable levels the ordered part ends at level 5, so level 6 is
    // in the random phase. The load replays R1, which leaves R0 as the only choice for round 0,
    // then R1 for round 1.
    StoreRecord([](GameData& d) {
        d.BakiakLevelIdx = 6;
        d.BakiakLastLevelIdx = 1;
    });
    LevelSet set = ThreeAndFour();
    set.repeatableLevels.resize(2);
    Load(set);
    for (int round = 0; round < 6; ++round) {
        Level()->Restart(true);
        EXPECT_EQ(Built(), Repeatable(round % 2)) << "round " << round;
    }
}

TEST_F(LevelChoiceTest, RetryAndReloadReplayTheLastRepeatableAndKeepPlayed) {
    // Level 9 lies past the seven ordered levels, so the load has to take the stored index 2
    // instead of drawing a new one.
    StoreRecord([](GameData& d) {
        d.BakiakLevelIdx = 9;
        d.BakiakLastLevelIdx = 2;
        d.BakiakPlayedLevelIdx = {0, 2};
    });
    Load(ThreeAndFour());
    EXPECT_EQ(Built(), Repeatable(2));
    Level()->Restart(false);
    EXPECT_EQ(Built(), Repeatable(2));
    EXPECT_EQ(Data().BakiakLevelIdx, 9);
    EXPECT_EQ(Data().BakiakPlayedLevelIdx, (std::vector<int>{0, 2}));
    SceneManager::LoadScene(0);
    // The frame lets the requested reload take place before the level is checked again.
    h.backend.RunFrame();
    EXPECT_EQ(Built(), Repeatable(2));
    EXPECT_EQ(Data().BakiakPlayedLevelIdx, (std::vector<int>{0, 2}));
}

TEST_F(LevelChoiceTest, AStoredLastLevelPastTheListReplaysTheFirstRepeatable) {
    // Index 6 is outside 0 to 3. The load falls back to index 0, logs the problem and saves the
    // corrected index.
    StoreRecord([](GameData& d) {
        d.BakiakLevelIdx = 12;
        d.BakiakLastLevelIdx = 6;
    });
    Load(ThreeAndFour());
    EXPECT_EQ(Built(), Repeatable(0));
    EXPECT_TRUE(h.log.Contains("stored last level 6 is not among the 4 repeatable levels"));
    EXPECT_EQ(StoredRecord().BakiakLastLevelIdx, 0);
}

TEST_F(LevelChoiceTest, AFreshRecordBuildsTheFirstStaticLevel) {
    Load(ThreeAndFour());
    EXPECT_EQ(Built(), "Level S1");
    EXPECT_EQ(StoredRecord().BakiakLevelIdx, 1);
    EXPECT_EQ(StoredRecord().BakiakLastLevelIdx, -1);
}

TEST_F(LevelChoiceTest, EachBuildShowsLevelAndCoinsAndKeepsTheRunningScore) {
    StoreRecord([](GameData& d) {
        d.CoinCount = 17;
        d.BakiakMainScore = 25;
    });
    Load(ThreeAndFour());
    // The coin count and the bar are set to values that Restart must clear. The 3 collected coins
    // are dropped, not paid out: the labels show 17, not 20.
    Level()->CollectedCoin = 3;
    Level()->LevelProgressBar->SetFillAmount(0.6f);
    Level()->Restart(true);
    // The stored record names no level, so the scene starts at level 1 and one Restart(true) shows
    // 2.
    for (const Ref<Text>& label : Level()->LevelText) EXPECT_EQ(label->text(), "2");
    for (const Ref<Text>& label : Level()->CoinText) EXPECT_EQ(label->text(), "17");
    EXPECT_EQ(Level()->LevelProgressBar->fillAmount(), 0.0f);
    EXPECT_EQ(Level()->CollectedCoin, 0);
    EXPECT_EQ(Data().BakiakMainScore, 25);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("InGameMenu"));
}

}  // namespace
}  // namespace Tavoro::Bakiak
