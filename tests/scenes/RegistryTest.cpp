/*
 * Checks the rules that each entry of the game registry has to keep, by walking the registry
 * instead of naming games, so a newly registered game is covered without a change here. The tests
 * go from the entry's own fields to its painted card, its place in the scene list, its content
 * files and at last a bot playing the real scene. The shop's skin catalogue is checked along with
 * the games' content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/engine/Input.h"
#include "platform/ui/SpritePainter.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "shop/SkinCatalogue.h"
#include "tests/support/Harness.h"

namespace {

TEST(RegistryTest, EveryGameHasItsOwnPlaceNameAndCard) {
    // Seeded with the three scenes that belong to no game, so a game that takes one of their
    // places fails just like two games sharing one.
    std::set<int> scenes = {SceneIndex::kStartup, SceneIndex::kHub, SceneIndex::kShop};
    std::set<std::string> ids;
    std::set<std::string> buttons;
    for (const GameEntry& game : RegisteredGames()) {
        EXPECT_TRUE(scenes.insert(game.sceneIndex).second) << game.id;
        EXPECT_TRUE(ids.insert(game.id).second) << game.id;
        EXPECT_TRUE(buttons.insert(HubButtonName(game)).second) << game.id;
        EXPECT_FALSE(game.caption.empty()) << game.id;
        EXPECT_FALSE(game.leaderboard.empty()) << game.id;
        EXPECT_TRUE(game.buildScene && game.checkContent && game.makeBot) << game.id;
        // Addresses are compared, so the lookup must return the registry's own entry and not an
        // equal copy. The loop variable has to stay a reference for this to hold.
        EXPECT_EQ(GameAtScene(game.sceneIndex), &game);
    }
}

// Each game brings its own card: a picture that paints something, unlike every other game's.
TEST(RegistryTest, EveryGamePaintsACardPictureOfItsOwn) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const GameEntry& game : RegisteredGames()) {
        ASSERT_TRUE(game.paintCard) << game.id;
        SpritePainter painter(48, 48);
        game.paintCard(painter);
        const RgbaImage picture = painter.Take();
        int covered = 0;
        for (int y = 0; y < picture.height; ++y) {
            // Counts the pixels whose fourth component, the alpha, is above zero. The limit below
            // is 48 * 48 / 10 = 230 in whole numbers, so at least 231 of the 2304 pixels must be
            // painted.
            for (int x = 0; x < picture.width; ++x) covered += picture.At(x, y)[3] > 0;
        }
        EXPECT_GT(covered, 48 * 48 / 10) << game.id;
        EXPECT_TRUE(seen.insert(picture.pixels).second) << game.id << " looks like another card";
        EXPECT_EQ(game.cardColor.a, 1.0f) << game.id << ": a card is opaque";
    }
}

TEST(RegistryTest, TheSceneListHoldsEveryGameAtItsPlace) {
    const std::vector<SceneDefinition> scenes = BuildSceneList();
    for (const GameEntry& game : RegisteredGames()) {
        // Stops before the subscript when the place is outside the list. A negative index is
        // caught as well, because the cast turns it into a huge number.
        ASSERT_LT(static_cast<std::size_t>(game.sceneIndex), scenes.size());
        EXPECT_EQ(scenes[static_cast<std::size_t>(game.sceneIndex)].name, game.sceneName);
    }
}

TEST(RegistryTest, EveryShippedContentFileIsSound) {
    for (const GameEntry& game : RegisteredGames()) {
        // An empty list means sound content; otherwise each problem becomes a failure of its own,
        // so one run reports them all.
        for (const std::string& problem : game.checkContent())
            ADD_FAILURE() << game.id << ": " << problem;
    }
    std::vector<std::string> problems;
    std::ifstream in(SkinCatalogueFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(ParseSkinDefinitions(text, problems));
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

// A game's bot starts in its scene without a press of its own and plays a while without fault.
TEST(RegistryTest, EveryGamesBotPlaysItsScene) {
    for (const GameEntry& game : RegisteredGames()) {
        // A new harness for each game keeps one game's state and log out of the next one's run.
        Harness harness(1.0f / 60.0f, 7);
        harness.engine.scenes().SetSceneList(BuildSceneList());
        harness.engine.LoadScene(game.sceneIndex);
        // Declared after the harness and so destroyed before it, while the input it was given
        // still exists.
        const std::unique_ptr<AutoplayBot> bot = game.makeBot(harness.engine.input());
        // 600 frames of 1/60 second make 10 seconds of play. The bot acts before each frame, so
        // its input is there when the frame runs.
        for (int frame = 0; frame < 600; ++frame) {
            bot->BeforeFrame();
            harness.backend.RunFrame();
        }
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, game.sceneIndex) << game.id;
        EXPECT_FALSE(harness.log.Contains("refused")) << game.id;
    }
}

}  // namespace
