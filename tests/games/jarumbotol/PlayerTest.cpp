/*
 * Plays the player's side of a match through taps on the ground and on controls, and checks what
 * each tap may change. Load brings up the scene, with its argument setting how many opponents
 * there are, and StartMatch has to come before DropAt for a drop to count. Simulated time moves on
 * with RunSeconds or RunUntil, so the checks on a drop depend on the one second it lasts. A record
 * that a test needs is stored before Load, because the scene takes its data from there.
 */
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/EventSystem.h"
#include "tests/games/jarumbotol/JarumBotolTestScene.h"

namespace Tavoro::JarumBotol {
namespace {

class PlayerTest : public JarumBotolSceneTest {};

TEST_F(PlayerTest, TheFirstTapOnTheGroundStartsEveryLaneAndShowsTheNailsWithoutDropping) {
    Load();
    EXPECT_EQ(Me()->Name, "Kamu");
    EXPECT_EQ(TextUnder("Lanes", "Lane0Name"), "Kamu");
    EXPECT_FALSE(Me()->Nail->gameObject()->activeSelf());
    EXPECT_FALSE(Me()->GetComponent<LineRenderer>()->enabled());
    StartMatch();
    EXPECT_FALSE(Me()->IsDropping());
    EXPECT_TRUE(Level()->IsPlaying);
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_TRUE(Shown("InGameMenu"));
    for (Character* lane : FindObjectsOfType<Character>()) {
        EXPECT_TRUE(lane->IsPlaying) << lane->Name;
        EXPECT_TRUE(lane->Nail->gameObject()->activeSelf()) << lane->Name;
        EXPECT_TRUE(lane->GetComponent<LineRenderer>()->enabled()) << lane->Name;
    }
}

// A press on a control is for the control alone.
TEST_F(PlayerTest, ATapOnAControlNeitherStartsTheMatchNorDrops) {
    Load();
    Tap("SoundToggle");
    EXPECT_FALSE(Me()->IsPlaying);
    EXPECT_FALSE(Level()->IsPlaying);
    EXPECT_FALSE(Data().UseSound) << "the switch itself did take the tap";
    StartMatch();
    // A little play first, so that the pause tap meets a match that is really under way.
    RunSeconds(0.2f);
    Tap("PauseButton");
    EXPECT_FALSE(Me()->IsDropping());
    EXPECT_TRUE(Me()->Moving);
    Tap("ResumeButton");
    EXPECT_FALSE(Me()->IsDropping());
}

TEST_F(PlayerTest, ATapWhileTheNailIsDownDoesNothing) {
    // With no opponents the answer sounds counted at the end can come from the player's lane
    // alone.
    Load(0);
    StartMatch();
    DropAt(0.0f);
    const int hits = Me()->Score;
    RunSeconds(0.3f);
    // The nail went down 0.3 s ago and stays down for a second, so this tap falls inside the drop.
    TapGround();
    EXPECT_EQ(Me()->Score, hits);
    // The drop keeps its own time: it ends a second after it began.
    RunSeconds(0.7f);
    EXPECT_FALSE(Me()->IsDropping());
    // One answer for the whole drop, right or wrong; a second drop begun by the extra tap would
    // make it two.
    EXPECT_EQ(h.SoundsPlayed("BotolCorrect") + h.SoundsPlayed("BotolWrong"), 1);
}

TEST_F(PlayerTest, OnlyThePlayersOwnDropsWriteTheMatchScore) {
    // Neither 0 nor 1, so a score left alone can be told from one that was reset or written by a
    // first hit.
    StoreRecord([](GameData& d) { d.JarumBotolMainScore = 7; });
    Load(3);
    StartMatch();
    // Without an opponent's drop the check below would pass for nothing, so the test stops here if
    // none comes in ten seconds.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (AI* opponent : Opponents())
                if (opponent->IsDropping()) return true;
            return false;
        },
        10.0f));
    // Lets the opponent's drop run its full second, so that a hit of its own would have been
    // written by now.
    RunSeconds(1.0f);
    EXPECT_EQ(Data().JarumBotolMainScore, 7);
    DropAt(0.0f);
    EXPECT_EQ(Me()->Score, 1);
    EXPECT_EQ(Data().JarumBotolMainScore, 1);
    // Slightly longer than a drop lasts, so the next one is not swallowed as a tap on a nail
    // already down.
    RunSeconds(1.1f);
    DropAt(2.0f);
    EXPECT_EQ(Me()->Score, 1);
    EXPECT_EQ(Data().JarumBotolMainScore, 1);
    // It rides along with the next save rather than being saved at once.
    EXPECT_EQ(StoredRecord().JarumBotolMainScore, 7);
}

struct WinnerCase {
    int player;
    std::vector<int> opponents;
    bool winner;
};

// A tie goes to the player: 3 against 3, 3, 3 wins and so does 0 against three zeros, while 3
// against 2, 4, 1 loses to the 4. With no opponents there is nobody to lose to.
TEST_F(PlayerTest, ThePlayerWinsUnlessAnOpponentHasMoreHits) {
    const WinnerCase cases[] = {
        {3, {3, 3, 3}, true}, {3, {2, 4, 1}, false}, {0, {0, 0, 0}, true},
        {5, {}, true},        {2, {1}, true},        {0, {1}, false},
    };
    for (const WinnerCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.opponents));
        Load(static_cast<int>(c.opponents.size()));
        Me()->Score = c.player;
        const std::vector<AI*> opponents = Opponents();
        // The loop below reads one expected score for each opponent, so the counts must agree
        // before it runs.
        ASSERT_EQ(opponents.size(), c.opponents.size());
        for (std::size_t i = 0; i < opponents.size(); ++i) opponents[i]->Score = c.opponents[i];
        EXPECT_EQ(Me()->IsWinner(), c.winner);
    }
}

}  // namespace
}  // namespace Tavoro::JarumBotol
