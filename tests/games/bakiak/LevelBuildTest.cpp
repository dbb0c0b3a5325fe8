/*
 * Checks what loading a level leaves in the scene: clones in place of placeholders, outfits from
 * the saved skin, labels, progress and the opening panel. Most tests write the stored record or
 * shape a small level first, then call Load and read the result. The last one skips those small
 * levels and builds the shipped scene through the engine's own scene list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "games/bakiak/scene/BakiakScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "presentation/Stranger.h"
#include "shop/SkinManager.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

// The two waiting people differ in x, z and angle, so a clone that took the wrong entry's place
// shows up. The third number of an entry is its turn about the y axis in degrees.
LevelData Placeholders() {
    LevelData level = PlainLevel("Placeholders", 40);
    level.waitingPeople = {{0, 10, 180}, {1.5f, 20, 90}};
    level.spectators = {{-4.5f, 8, 0}, {4.5f, 12, 0}, {-4.5f, 30, 0}};
    level.trees = {{7, 5, 30}};
    return level;
}

class LevelBuildTest : public BakiakSceneTest {};

TEST_F(LevelBuildTest, EveryPlaceholderGivesWayToOneCloneWhereItStood) {
    Load(StaticOnly({Placeholders()}));
    Transform* level = Level()->CurrentLevel->transform();
    std::vector<std::string> names;
    for (int i = 0; i < level->childCount(); ++i) {
        names.push_back(level->GetChild(i)->gameObject()->name());
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), "WaitingPerson"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Spectator"), 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Tree"), 1);
    for (const char* tag : {"Strangers", "Trees"}) EXPECT_TRUE(FindGameObjectsWithTag(tag).empty());
    const std::vector<GameObject*> waiting = FindGameObjectsWithTag("BodyCollect");
    // Stops the test here on a wrong count, before the second element is used.
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[1]->transform()->parent(), level);
    EXPECT_EQ(waiting[1]->transform()->position(), Vector3(1.5f, 0, 20));
    EXPECT_EQ(waiting[1]->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(FindAnywhere("Tree")->rotation(), Quaternion::Euler(0, 30, 0));
}

TEST_F(LevelBuildTest, WaitingPeopleWearThePlayersSkinATenthOfASecondLater) {
    // Stored before Load, so the level is built with skin 2 already in the record.
    StoreRecord([](GameData& d) { d.CurrentSkinIdx = 2; });
    Load(StaticOnly({Placeholders()}));
    const SkinManager::Item& skin = SkinManager::Main->Skins.at(2);
    auto outfitOf = [](GameObject* person) {
        return SkinManager::MeshHolderOf(person)->GetChild(0)->gameObject()->name();
    };
    GameObject* person = FindGameObjectsWithTag("BodyCollect").front();
    // Shows that the outfit is not yet worn, so the check after the wait proves a real change. The
    // wait of 0.12 seconds is just over the tenth.
    EXPECT_NE(outfitOf(person), skin.MainObject.name());
    RunSeconds(0.12f);
    for (GameObject* waiting : FindGameObjectsWithTag("BodyCollect")) {
        EXPECT_EQ(outfitOf(waiting), skin.MainObject.name());
        // An exact count, so an outfit left behind by the swap would fail.
        EXPECT_EQ(SkinManager::MeshHolderOf(waiting)->childCount(), 2);
    }
    // The line's own people wear it from the moment they join.
    EXPECT_EQ(outfitOf(Line()->GetBodies().front()->gameObject()), skin.MainObject.name());
}

TEST_F(LevelBuildTest, ALevelWithoutAFinishLineIsReportedAndStillBuilds) {
    LevelData level = PlainLevel("Endless", 40);
    // The finish is optional in the data; an empty one must not stop the run, and progress then
    // stays at zero.
    level.finishZ.reset();
    Load(StaticOnly({level}));
    EXPECT_TRUE(h.log.Contains("the level has no finish line"));
    StartRun();
    RunSeconds(1.0f);
    EXPECT_TRUE(Line()->isPlaying);
    EXPECT_EQ(Level()->LevelProgressBar->fillAmount(), 0.0f);
}

TEST_F(LevelBuildTest, ARecordBelowLevelOneBuildsAndLabelsLevelOne) {
    // Zero and a negative number both have to land on the first level. The second level is there
    // so that a wrong pick has a different name.
    for (int stored : {0, -3}) {
        StoreRecord([stored](GameData& d) { d.BakiakLevelIdx = stored; });
        Load(StaticOnly({PlainLevel("First", 40), PlainLevel("Second", 40)}));
        EXPECT_EQ(Level()->CurrentLevel->name(), "Level First");
        EXPECT_EQ(TextUnder("MainMenu", "LevelLabel"), "1") << stored;
        EXPECT_EQ(TextUnder("InGameMenu", "LevelLabel"), "1") << stored;
        EXPECT_EQ(TextUnder("MainMenu", "LevelCaption"), "Level");
    }
}

// After the next-level or retry control the new level waits on its opening panel, as after a
// scene load, until the player touches the road again.
TEST_F(LevelBuildTest, ANewLevelWaitsForAFreshTouch) {
    // The first level is short enough to win within the time limit, and winning it leads to the
    // second, which the retry round then loses. The order of the two controls therefore matters.
    Load(StaticOnly({PlainLevel("Short", 12), PlainLevel("Next", 40)}));
    for (const char* control : {"NextLevelButton", "RetryButton"}) {
        SCOPED_TRACE(control);
        StartRun();
        // Made into a std::string so that the text is compared and not the pointers.
        if (std::string(control) == "RetryButton") {
            Line()->RemoveBody();
            ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 4.0f));
        } else {
            ASSERT_TRUE(RunUntil([&] { return Shown("WinMenu"); }, 8.0f));
        }
        // A quick click goes down and up within one frame.
        const Vector2 at = ScreenCentreOf(control);
        // StartRun leaves the pointer down. Letting go and running a frame makes the next press a
        // new touch.
        Release(pointer);
        h.backend.RunFrame();
        Press(at);
        Release(at);
        // A whole second passes, so a click that leaked through to the new level would have
        // started the run by now.
        RunSeconds(1.0f);
        EXPECT_FALSE(Line()->isPlaying);
        EXPECT_EQ(Line()->transform()->position(), Vector3::zero());
        EXPECT_TRUE(Shown("MainMenu"));
        StartRun();
        EXPECT_TRUE(Line()->isPlaying);
        // Ends the touch before the next round, whose StartRun needs a fresh one.
        Release(pointer);
        h.backend.RunFrame();
    }
}

TEST_F(LevelBuildTest, TheShippedSceneBuildsWithoutComplaint) {
    h.engine.scenes().SetSceneList({{"Bakiak", [] { BuildBakiakScene(); }}});
    ASSERT_TRUE(h.engine.LoadScene(0));
    h.backend.RunFrame();
    // Each error is reported with its own text; lower log levels are allowed.
    for (const LogLine& line : h.log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->StaticLevels.size(), 5u);
    EXPECT_EQ(Level()->RepeatableLevels.size(), 10u);
    EXPECT_EQ(Level()->CurrentLevel->name(), "Level Static 1");
}

}  // namespace
}  // namespace Tavoro::Bakiak
