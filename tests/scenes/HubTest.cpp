/*
 * Drives the splash and the hub the way a player would, with taps at screen positions and
 * simulated time, then reads back the active scene, the cards, the stored record and what the
 * audio played. Each test gets a Harness of its own and a scene list in which the games and the
 * shop build nothing, so a press is judged by the index of the scene it leads to. The card tests
 * run twice, the second time with one more game registered, and that registration has to come
 * before the scene list is made. The last two tests leave the hub and check the canvas scaling and
 * the menu backdrop on bare canvases.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/GameData.h"
#include "core/MainGameManager.h"
#include "core/Menu.h"
#include "core/Resize.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "scenes/GameRegistry.h"
#include "scenes/HubScene.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "scenes/StartupScene.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"

namespace {

// The start-up scene, the hub, and stand-ins for the scenes the hub's buttons lead to.
std::vector<SceneDefinition> FrameScenes() {
    // Starts from the real list, so names and places stay as they are, and swaps the builders of
    // the games and the shop for empty ones. Loading such a scene still changes the active build
    // index, which is what the tap tests compare.
    std::vector<SceneDefinition> scenes = BuildSceneList();
    for (const GameEntry& game : RegisteredGames()) {
        // The game's scene index is used as a subscript without a bounds check, so the list must
        // already have a place for every game registered at this moment.
        scenes[static_cast<std::size_t>(game.sceneIndex)].build = [] {};
    }
    scenes[SceneIndex::kShop].build = [] {};
    return scenes;
}

// A missing object is recorded as a failure but does not stop the test: the caller gets a zero
// vector and a tap there simply misses its target.
Vector2 CentreOf(const char* name) {
    GameObject* object = World::Current().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<RectTransform>()->ScreenRect().center() : Vector2();
}

// Whether the switch shows its "on" picture (child 0) and not its "off" one (child 1).
bool SwitchShowsOn(const char* name) {
    // Child order matters here: the two pictures are found by position, not by name. Exactly one
    // of them must be active, so a switch showing both or neither fails even when child 0 alone
    // would give the expected answer.
    Transform* toggle = World::Current().Find(name)->transform();
    const bool on = toggle->GetChild(0)->gameObject()->activeSelf();
    EXPECT_NE(on, toggle->GetChild(1)->gameObject()->activeSelf()) << name;
    return on;
}

// Returns the label as the player reads it, so a change in how the number is written, such as a
// thousands separator, shows up in the comparison.
std::string CoinBalanceText() {
    const Transform* count = World::Current().Find("Coins")->transform()->Find("Count");
    return count->gameObject()->GetComponent<Text>()->text();
}

// Loads a separate record from storage instead of looking at the one the game holds in memory. A
// switch that changed its value without saving it would therefore be caught.
GameData StoredRecord() {
    auto record = GameData::Create(false);
    record->LoadData();
    return *record;
}

// The scene list is set before the test body runs, since the tests load scenes by index straight
// away.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override { harness.engine.scenes().SetSceneList(FrameScenes()); }
    Harness harness;
};

// The built-in games and one more: a copy of the quiz's entry at the first free place of the
// scene list, with an id of its own that holds "coin" (no shared picture may answer to it).
std::vector<GameEntry> WithOneMoreGame() {
    // Works on a copy of the registry, so nothing is registered until the caller hands the result
    // to a ScopedGameRegistry. It must run while the built-in registry is in force, because the
    // new index is the current length of the scene list: with places 0 to 7 taken, for example,
    // the copy would get index 8 and the id "coinquiz8".
    std::vector<GameEntry> games = RegisteredGames();
    // The pointer is dereferenced unchecked, so a game must stay registered at scene 6 for these
    // tests to run.
    GameEntry more = *GameAtScene(6);
    more.sceneIndex = static_cast<int>(BuildSceneList().size());
    more.id = "coinquiz" + std::to_string(more.sceneIndex);
    more.caption = "Kuis Koin";
    more.sceneName = "CoinQuiz" + std::to_string(more.sceneIndex);
    games.push_back(more);
    return games;
}

// The hub's own tests, with the built-in games (four) and with one more (five).
class HubCardsTest : public ::testing::TestWithParam<bool> {
protected:
    // The extra game is registered first because FrameScenes reads the registry. In the other
    // order the list would be made without a place for that game, and its card would have no scene
    // to load.
    HubCardsTest() {
        if (GetParam()) oneMore_.emplace(WithOneMoreGame());
        harness.engine.scenes().SetSceneList(FrameScenes());
    }
    // Declared before the harness and so destroyed after it: the added game stays registered until
    // the engine and its scenes are gone. It stays empty in the run with the built-in games.
    std::optional<ScopedGameRegistry> oneMore_;
    Harness harness;
};

// Bool() yields false and then true, so each test of the suite runs once under each of the two
// names below.
INSTANTIATE_TEST_SUITE_P(Games, HubCardsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OneMoreGame" : "BuiltInGames");
                         });

// Two moments are sampled: at 0.5 seconds the banner has been asked for but the splash still
// stands, and by 2.5 seconds the hub has taken over.
TEST_F(HubTest, SplashAsksForTheBottomBannerThenContinuesToTheHub) {
    harness.engine.LoadScene(SceneIndex::kStartup);
    harness.backend.RunSeconds(0.5f);
    EXPECT_EQ(harness.log.Count("Show Banner Bottom"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kStartup);
    harness.backend.RunSeconds(2.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kHub);
}

// Both visits happen under one harness, so the second splash can tell that it is not the first of
// the run. It must be over after the same 0.5 seconds at which a first splash is still showing.
TEST_F(HubTest, ComingBackFromTheShopTheSplashIsShortAndStillAsksForTheBanner) {
    harness.engine.LoadScene(SceneIndex::kStartup);
    harness.backend.RunSeconds(2.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kHub);
    // The shop's back button leads to the start-up scene.
    harness.engine.LoadScene(SceneIndex::kStartup);
    harness.backend.RunSeconds(0.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kHub);
    // The log is not cleared between the visits, so the count of 2 stands for one request from
    // each splash.
    EXPECT_EQ(harness.log.Count("Show Banner Bottom"), 2);
}

// One card per registered game, each with the game's name and its picture, each loading its
// game's scene; and nothing else on the hub looks like a game's card.
TEST_P(HubCardsTest, TheHubShowsACardForEveryRegisteredGameAndEachLoadsItsScene) {
    harness.engine.LoadScene(SceneIndex::kHub);
    harness.backend.RunFrame();
    int pictures = 0;
    for (const Image* image : FindObjectsOfType<Image>()) {
        const auto& sprite = image->sprite();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. An image without a sprite adds 0, and a name with "game/" further in adds 0
        // too.
        pictures += sprite && sprite->name.rfind("game/", 0) == 0;
    }
    EXPECT_EQ(pictures, static_cast<int>(RegisteredGames().size()));
    for (const GameEntry& game : RegisteredGames()) {
        SCOPED_TRACE(game.id);
        GameObject* card = World::Current().Find(HubButtonName(game));
        ASSERT_NE(card, nullptr);
        EXPECT_NE(card->GetComponent<Button>(), nullptr);
        EXPECT_EQ(card->transform()->Find("Caption")->gameObject()->GetComponent<Text>()->text(),
                  game.caption);
        const Image* picture =
            card->transform()->Find("Frame")->Find("Picture")->gameObject()->GetComponent<Image>();
        EXPECT_EQ(picture->sprite()->name, CardPictureName(game));
        EXPECT_NE(SpriteRegistry::Find(CardPictureName(game)), nullptr) << "painted by the game";
        EXPECT_EQ(card->GetComponent<Image>()->color(), game.cardColor);
    }
    // The shop is no registered game, so its button is added by hand to the pairs of button and
    // expected scene.
    std::vector<std::pair<std::string, int>> cards;
    for (const GameEntry& game : RegisteredGames()) {
        cards.emplace_back(HubButtonName(game), game.sceneIndex);
    }
    cards.emplace_back("ShopButton", SceneIndex::kShop);
    for (const auto& [button, scene] : cards) {
        // The tap of the previous pass left the hub, so it is loaded anew before the next button
        // is looked up.
        harness.engine.LoadScene(SceneIndex::kHub);
        harness.backend.RunFrame();
        harness.backend.Tap(CentreOf(button.c_str()));
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, scene) << button;
    }
}

TEST_P(HubCardsTest, EnteringTheHubBringsBackNormalSpeedAndPortrait) {
    // Both settings are first moved away from what the hub should leave, or the checks would pass
    // without the hub doing anything. No frame is run after the load, so the reset has to be done
    // by the time LoadScene returns.
    Time::SetTimeScale(0.0f);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    harness.engine.LoadScene(SceneIndex::kHub);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_LT(Screen::width(), Screen::height());
}

// The switches and the balance come from the stored record, and the music starts already
// muted when the sound is off: not a moment of it plays.
TEST_P(HubCardsTest, TheSwitchesTheBalanceAndTheMusicFollowTheStoredRecord) {
    for (const bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        auto stored = GameData::Create(false);
        stored->UseSound = sound;
        // Vibration is stored as the opposite of sound, so a hub that mixed up the two fields or
        // the two switches would fail in both passes.
        stored->UseVibrate = !sound;
        stored->CoinCount = 1234;
        ASSERT_TRUE(stored->SaveData());
        // Drops what the previous pass played, so that the first entry read below belongs to this
        // load of the hub.
        harness.audio.Clear();
        harness.engine.LoadScene(SceneIndex::kHub);
        harness.backend.RunFrame();

        auto* music = World::Current().Find("Music")->GetComponent<AudioSource>();
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(music->mute(), !sound);
        ASSERT_FALSE(harness.audio.played().empty());
        EXPECT_EQ(harness.audio.played().front().source, "Music");
        // The mute state read above is the one after a whole frame; this one was noted with the
        // play itself, and so also catches music that starts aloud and is silenced a moment later.
        EXPECT_EQ(harness.audio.played().front().muted, !sound) << "muted before it started";
        EXPECT_EQ(SwitchShowsOn("SoundToggle"), sound);
        EXPECT_EQ(SwitchShowsOn("VibrateToggle"), !sound);
        EXPECT_EQ(CoinBalanceText(), "1234");
    }
}

// Starts without saving a record, so it also relies on sound being on by default. The second tap
// on the sound switch must bring sound back while vibration stays off, which shows that saving one
// switch does not reset the other.
TEST_P(HubCardsTest, TheSwitchesWriteTheStoredRecordAndTheMusicFollowsAtOnce) {
    harness.engine.LoadScene(SceneIndex::kHub);
    harness.backend.RunFrame();
    auto* music = World::Current().Find("Music")->GetComponent<AudioSource>();
    ASSERT_FALSE(music->mute());
    harness.backend.Tap(CentreOf("SoundToggle"));
    EXPECT_TRUE(music->mute());
    EXPECT_FALSE(StoredRecord().UseSound);
    EXPECT_FALSE(SwitchShowsOn("SoundToggle"));
    harness.backend.Tap(CentreOf("VibrateToggle"));
    EXPECT_FALSE(StoredRecord().UseVibrate);
    EXPECT_FALSE(SwitchShowsOn("VibrateToggle"));
    harness.backend.Tap(CentreOf("SoundToggle"));
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(StoredRecord().UseSound);
    EXPECT_FALSE(StoredRecord().UseVibrate);
}

// Like CentreOf, records a missing object as a failure and goes on, here with an empty rectangle.
Rect ScreenRectOf(const std::string& name) {
    GameObject* object = World::Current().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<RectTransform>()->ScreenRect() : Rect();
}

// Every control and label on screen clear of each other and of the banner's strip, with the
// cross-promotion panel showing, and the panel standing in the room kept for it, which holds
// nothing else; the shop under every card, the room under the shop (at the right of the cards
// on a wide screen), and every card loading its game when pressed there.
TEST_P(HubCardsTest, TheHubHoldsOnEveryScreenWithRoomForTheCrossPromotion) {
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        SCOPED_TRACE(InterfaceLayout::Name(size));
        // The size is set before the hub is loaded, so the hub is built for the screen under test
        // and not rearranged afterwards.
        Screen::SetSize(size.width, size.height);
        harness.engine.LoadScene(SceneIndex::kHub);
        harness.backend.RunFrame();
        GameObject* area = World::Current().Find("CrossPromoArea");
        ASSERT_NE(area, nullptr);
        // Exactly one child is required, since the panel is taken by position on the next line.
        ASSERT_EQ(area->transform()->childCount(), 1);
        GameObject* panel = area->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(panel->name(), "NativeAdsPanel");
        // The room itself must draw nothing: without the panel it is bare background.
        EXPECT_EQ(area->GetComponent<Graphic>(), nullptr);
        // The panel is switched on by hand, so the layout is measured at its fullest whether or
        // not there is a promotion to show. The frame after it lets the change take effect before
        // anything is measured.
        panel->SetActive(true);
        harness.backend.RunFrame();

        const std::vector<std::string> problems = InterfaceLayout::Problems();
        EXPECT_TRUE(problems.empty()) << InterfaceLayout::Describe(problems);
        const Rect room = area->GetComponent<RectTransform>()->ScreenRect();
        const Rect shown = panel->GetComponent<RectTransform>()->ScreenRect();
        // The overlap equals the panel only when the panel lies wholly inside. With a room from 0
        // to 100, a panel from 10 to 90 gives back 10 to 90, while one from 10 to 110 is cut to 10
        // to 100 and fails.
        EXPECT_EQ(room.Intersection(shown), shown) << "the panel fits its room";
        for (const InterfaceLayout::Element& element : InterfaceLayout::VisibleElements()) {
            // The panel and its contents are meant to lie in the room, so they are left out of the
            // search for intruders.
            if (element.transform->IsChildOf(area->transform())) continue;
            EXPECT_FALSE(room.Overlaps(element.rect)) << element.path;
        }
        const Rect shop = ScreenRectOf("ShopButton");
        const bool wide = size.width > size.height;
        // One comparison serves both shapes: on a wide screen the room begins right of the shop,
        // otherwise the shop's lower edge is at or above the room's top, with y growing upwards. A
        // square screen counts as not wide.
        EXPECT_GE(wide ? room.xMin() : shop.yMin(), wide ? shop.xMax() : room.yMax());
        for (const GameEntry& game : RegisteredGames()) {
            const Rect card = ScreenRectOf(HubButtonName(game));
            EXPECT_LE(shop.yMax(), card.yMin()) << game.id << ": the shop stands under the cards";
            if (wide) {
                EXPECT_LE(card.xMax(), room.xMin()) << game.id;
            }
        }
        // The taps have a loop of their own because each one leaves the hub, while the rectangles
        // above must all come from the same one.
        for (const GameEntry& game : RegisteredGames()) {
            harness.engine.LoadScene(SceneIndex::kHub);
            harness.backend.RunFrame();
            harness.backend.Tap(CentreOf(HubButtonName(game).c_str()));
            EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, game.sceneIndex) << game.id;
        }
    }
}

// At a fresh launch nothing has made the shared record when the hub's music starts: the
// music reads the stored switch itself.
TEST_F(HubTest, TheHubsMusicHonoursAStoredSoundOffAtAFreshLaunch) {
    auto stored = GameData::Create(false);
    stored->UseSound = false;
    ASSERT_TRUE(stored->SaveData());
    // Making a record with Create(false) and saving it must not set the shared one, or this would
    // no longer be a fresh launch.
    ASSERT_EQ(GameData::Main, nullptr);
    harness.engine.LoadScene(SceneIndex::kStartup);
    // The frames are stepped one at a time so that the loop stops as soon as the hub is active,
    // before a frame has been run in it. The limit of 500 turns a splash that never ends into a
    // failure instead of a hang.
    for (int frame = 0; frame < 500; ++frame) {
        if (SceneManager::GetActiveScene().buildIndex == SceneIndex::kHub) break;
        harness.backend.RunFrame();
    }
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kHub);
    // The hub's first frame.
    harness.backend.RunFrame();
    auto* music = World::Current().Find("Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute());
}

TEST_F(HubTest, ReferenceResolutionFollowsTheScreensShape) {
    struct Case {
        int width, height;
        Vector2 reference;
    };
    // A screen gets the upright reference of 360 by 720 unless it is wider than tall, so the
    // square 720 by 720 case goes with the upright one and 1280 by 720 gets the two numbers
    // swapped.
    for (const Case& c :
         {Case{360, 720, {360, 720}}, Case{720, 720, {360, 720}}, Case{1280, 720, {720, 360}}}) {
        Screen::SetSize(c.width, c.height);
        Transform* canvas = BuildCanvas();
        auto* resize = canvas->gameObject()->AddComponent<Resize>();
        harness.backend.RunFrame();
        EXPECT_EQ(canvas->gameObject()->GetComponent<CanvasScaler>()->referenceResolution(),
                  c.reference)
            << c.width << " x " << c.height;
        EXPECT_NE(resize, nullptr);
        Destroy(canvas->gameObject());
    }
}

// The menu is placed between two siblings so that the backdrop's position can be told. Showing and
// hiding it twice first would reveal backdrops that pile up or stay behind.
TEST_F(HubTest, AMenuShownTwiceKeepsOneBackdropRightBehindIt) {
    Transform* canvas = BuildCanvas();
    MakeElement("Before", canvas, {});
    GameObject* menuObject = MakeElement("Menu", canvas, {})->gameObject();
    MakeElement("After", canvas, {});
    auto* menu = menuObject->AddComponent<Menu>();
    menu->DarkBG = Template("DarkBG", [] { return GameObject::Create("DarkBG"); });
    menuObject->SetActive(false);
    for (int i = 0; i < 2; ++i) {
        menuObject->SetActive(true);
        menuObject->SetActive(false);
    }
    EXPECT_EQ(canvas->Find("DarkBG"), nullptr) << "hidden menus leave no backdrop";
    menuObject->SetActive(true);
    int backdrops = 0;
    for (int i = 0; i < canvas->childCount(); ++i) {
        backdrops += canvas->GetChild(i)->gameObject()->name() == "DarkBG";
    }
    EXPECT_EQ(backdrops, 1);
    const int menuIndex = menuObject->transform()->GetSiblingIndex();
    // The expected order is Before, DarkBG, Menu, After, which puts the menu at index 2, its
    // backdrop at 1 and Before at 0. A backdrop placed elsewhere would cover the menu or leave
    // some of what lies behind it undimmed.
    EXPECT_EQ(canvas->GetChild(menuIndex - 1)->gameObject()->name(), "DarkBG");
    EXPECT_EQ(canvas->GetChild(menuIndex - 2)->gameObject()->name(), "Before");
}

}  // namespace
