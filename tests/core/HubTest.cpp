/*
 * Drives the start-up and hub scenes on the harness and checks them by what a player would see or
 * reach. The fixture's scene list gives the games and the shop empty builders, so a tap can be
 * followed to its scene index without building a real game. Objects are found by name in the
 * current world, taps land on the centre of a button's screen rectangle, and results are read back
 * from the scene manager, the screen and the clock. The last two tests load no scene: they put the
 * Resize and Menu components on a bare canvas.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/MainGameManager.h"
#include "core/Menu.h"
#include "core/Resize.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "presentation/InterfaceBuilder.h"
#include "scenes/GameRegistry.h"
#include "scenes/HubScene.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "scenes/StartupScene.h"
#include "tests/support/Harness.h"

namespace {

// The start-up scene, the hub, and stand-ins for the scenes the hub's buttons lead to.
std::vector<SceneDefinition> FrameScenes() {
    std::vector<SceneDefinition> scenes = BuildSceneList();
    for (const GameEntry& game : RegisteredGames()) {
        // A scene's index is its position in the list, so only the builder is replaced and the
        // order stays as BuildSceneList made it.
        scenes[static_cast<std::size_t>(game.sceneIndex)].build = [] {};
    }
    scenes[SceneIndex::kShop].build = [] {};
    return scenes;
}

Vector2 CentreOf(const char* name) {
    GameObject* object = World::Current().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object->GetComponent<RectTransform>()->ScreenRect().center();
}

class HubTest : public ::testing::Test {
protected:
    // Runs before each test body, so the list is in place before the first LoadScene.
    void SetUp() override { harness.engine.scenes().SetSceneList(FrameScenes()); }
    Harness harness;
};

TEST_F(HubTest, SplashAsksForTheBottomBannerThenContinuesToTheHub) {
    harness.engine.LoadScene(SceneIndex::kStartup);
    harness.backend.RunSeconds(0.5f);
    EXPECT_EQ(harness.log.Count("Show Banner Bottom"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kStartup);
    // Half a second in, the splash must still be active; by about 2.5 seconds in total the hub
    // must have replaced it.
    harness.backend.RunSeconds(2.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kHub);
}

// One card per registered game, in the registry's order from the top, then the shop.
TEST_F(HubTest, TheHubShowsEveryRegisteredGameInOrderAndEachCardLoadsItsScene) {
    std::vector<std::pair<std::string, int>> cards;
    for (const GameEntry& game : RegisteredGames()) {
        // The expected cards come from the registry itself, so a newly registered game is covered
        // without a change here.
        cards.emplace_back(HubButtonName(game), game.sceneIndex);
    }
    cards.emplace_back("ShopButton", SceneIndex::kShop);
    harness.engine.LoadScene(SceneIndex::kHub);
    for (std::size_t i = 1; i < cards.size(); ++i) {
        // Screen y grows upwards, so the card nearer the top has the larger value. Comparing
        // neighbours is enough to prove the whole order.
        EXPECT_GT(CentreOf(cards[i - 1].first.c_str()).y, CentreOf(cards[i].first.c_str()).y)
            << cards[i].first;
    }
    for (const auto& [button, scene] : cards) {
        // The tap before this one left the hub, so it is loaded afresh for each card.
        harness.engine.LoadScene(SceneIndex::kHub);
        harness.backend.RunFrame();
        harness.backend.Tap(CentreOf(button.c_str()));
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, scene) << button;
    }
}

TEST_F(HubTest, EnteringTheHubBringsBackNormalSpeedAndPortrait) {
    // Speed and orientation start away from the expected values, so the test cannot pass on
    // defaults.
    Time::SetTimeScale(0.0f);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    harness.engine.LoadScene(SceneIndex::kHub);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_LT(Screen::width(), Screen::height());
}

TEST_F(HubTest, TheHubsMusicPlaysAndFollowsTheSoundSwitch) {
    // Sound is switched off before the scene loads. The music must then be playing but muted, not
    // stopped.
    GameData::Create(true)->UseSound = false;
    harness.engine.LoadScene(SceneIndex::kHub);
    harness.backend.RunFrame();
    auto* music = World::Current().Find("Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->loop);
}

TEST_F(HubTest, ReferenceResolutionFollowsTheScreensShape) {
    struct Case {
        int width, height;
        Vector2 reference;
    };
    // A square screen counts as portrait: 720 x 720 gives the same 360 x 720 as a tall one, and
    // only a wider screen swaps the two numbers.
    for (const Case& c :
         {Case{360, 720, {360, 720}}, Case{720, 720, {360, 720}}, Case{1280, 720, {720, 360}}}) {
        Screen::SetSize(c.width, c.height);
        Transform* canvas = BuildCanvas();
        auto* resize = canvas->gameObject()->AddComponent<Resize>();
        // Resize gets one frame to act before the reference is read.
        harness.backend.RunFrame();
        EXPECT_EQ(canvas->gameObject()->GetComponent<CanvasScaler>()->referenceResolution(),
                  c.reference)
            << c.width << " x " << c.height;
        EXPECT_NE(resize, nullptr);
        Destroy(canvas->gameObject());
    }
}

TEST_F(HubTest, AMenuShownTwiceKeepsOneBackdropRightBehindIt) {
    Transform* canvas = BuildCanvas();
    MakeElement("Before", canvas, {});
    GameObject* menuObject = MakeElement("Menu", canvas, {})->gameObject();
    MakeElement("After", canvas, {});
    auto* menu = menuObject->AddComponent<Menu>();
    // The template's objects carry the name DarkBG, which is how the checks below recognise a
    // backdrop.
    menu->DarkBG = Template("DarkBG", [] { return GameObject::Create("DarkBG"); });
    // The menu is hidden first so that each turn of the loop is one complete show and hide.
    menuObject->SetActive(false);
    for (int i = 0; i < 2; ++i) {
        menuObject->SetActive(true);
        menuObject->SetActive(false);
    }
    EXPECT_EQ(canvas->Find("DarkBG"), nullptr) << "hidden menus leave no backdrop";
    menuObject->SetActive(true);
    int backdrops = 0;
    for (int i = 0; i < canvas->childCount(); ++i) {
        // Each match adds 1 to the count; only direct children of the canvas are looked at.
        backdrops += canvas->GetChild(i)->gameObject()->name() == "DarkBG";
    }
    EXPECT_EQ(backdrops, 1);
    // The expected order is Before, DarkBG, Menu, After. Checking the two places in front of the
    // menu shows that the backdrop went in directly before it and not at either end.
    const int menuIndex = menuObject->transform()->GetSiblingIndex();
    EXPECT_EQ(canvas->GetChild(menuIndex - 1)->gameObject()->name(), "DarkBG");
    EXPECT_EQ(canvas->GetChild(menuIndex - 2)->gameObject()->name(), "Before");
}

}  // namespace
