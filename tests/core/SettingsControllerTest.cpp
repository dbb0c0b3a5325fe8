/*
 * Checks the settings behaviour shared by three games' GameManager classes, mostly by running the
 * same typed tests on each. A test attaches two switch objects to a controller and calls
 * Initialize, which loads the shared record and sets the pictures. It then toggles and compares
 * the record in memory, the text in the store and the picture on show. The last tests cover the
 * leaderboard sign-in and whether the music follows the sound switch.
 */
#include <gtest/gtest.h>

#include "core/Backsound.h"
#include "core/GameData.h"
#include "games/bakiak/GameManager.h"
#include "games/balapkarung/GameManager.h"
#include "games/jarumbotol/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ToneSynth.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/Harness.h"

namespace {

// A switch with its "on" picture at child 0 and its "off" picture at child 1.
Transform* MakeSwitch(const char* name) {
    GameObject* toggle = GameObject::Create(name);
    GameObject::Create("On", toggle->transform());
    GameObject::Create("Off", toggle->transform());
    return toggle->transform();
}

bool ShowsOn(Transform* toggle) {
    const bool on = toggle->GetChild(0)->gameObject()->activeSelf();
    EXPECT_NE(on, toggle->GetChild(1)->gameObject()->activeSelf()) << "exactly one picture";
    return on;
}

template <class Controller>
class SettingsControllerTest : public ::testing::Test {
protected:
    // The switches have to be attached before Initialize, which is where their pictures are first
    // set.
    Controller* MakeController() {
        auto* c = GameObject::Create("Settings")->AddComponent<Controller>();
        c->SoundToggle = sound;
        c->VibrateToggle = vibrate;
        return c;
    }
    // Reads the store through Create(true), which replaces the shared record. The old one is kept
    // and put back, so the controller under test goes on with the record it had.
    GameData Stored() {
        GameData saved;
        auto keep = GameData::Main;
        GameData::Create(true)->LoadData();
        saved = *GameData::Main;
        GameData::Main = keep;
        return saved;
    }

    // Members are initialised in the order they are declared, so the harness has to come first: it
    // must be up before MakeSwitch creates objects.
    Harness harness;
    Transform* sound = MakeSwitch("SoundToggle");
    Transform* vibrate = MakeSwitch("VibrateToggle");
};

using Controllers = ::testing::Types<Tavoro::Bakiak::GameManager, Tavoro::BalapKarung::GameManager,
                                     Tavoro::JarumBotol::GameManager>;
// Each TYPED_TEST below runs once per controller type. Its body writes this-> because the fixture
// is a dependent base class, whose members are not found otherwise.
TYPED_TEST_SUITE(SettingsControllerTest, Controllers);

TYPED_TEST(SettingsControllerTest, FirstStartShowsBothSwitchesOn) {
    auto* c = this->MakeController();
    c->Initialize();
    EXPECT_EQ(c->Data, GameData::Main);
    EXPECT_TRUE(ShowsOn(this->sound));
    EXPECT_TRUE(ShowsOn(this->vibrate));
}

TYPED_TEST(SettingsControllerTest, StoredSwitchOffShowsTheOffPicture) {
    GameData off;
    off.UseVibrate = false;
    PreferencesStore::Main().SetString(GameData::kStoreKey, off.ToJsonText());
    auto* c = this->MakeController();
    c->Initialize();
    EXPECT_TRUE(ShowsOn(this->sound));
    EXPECT_FALSE(ShowsOn(this->vibrate));
}

TYPED_TEST(SettingsControllerTest, TogglingTwiceReturnsToTheFirstStateAndSavesEachTime) {
    auto* c = this->MakeController();
    c->Initialize();
    c->ToggleSound();
    EXPECT_FALSE(GameData::Main->UseSound);
    EXPECT_FALSE(ShowsOn(this->sound));
    EXPECT_FALSE(this->Stored().UseSound);
    c->ToggleSound();
    EXPECT_TRUE(GameData::Main->UseSound);
    EXPECT_TRUE(ShowsOn(this->sound));
    EXPECT_TRUE(this->Stored().UseSound);
    c->ToggleVibrate();
    EXPECT_FALSE(ShowsOn(this->vibrate));
    EXPECT_FALSE(this->Stored().UseVibrate);
}

TYPED_TEST(SettingsControllerTest, ASecondInitializeReloadsTheRecordButKeepsThePictures) {
    auto* c = this->MakeController();
    c->Initialize();
    auto first = GameData::Main;
    GameData other;
    other.UseSound = false;
    other.CoinCount = 9;
    PreferencesStore::Main().SetString(GameData::kStoreKey, other.ToJsonText());
    c->Initialize();
    // The first pointer is still held, so unequal pointers prove that Initialize made a new
    // record.
    EXPECT_NE(GameData::Main, first);
    EXPECT_EQ(GameData::Main->CoinCount, 9);
    EXPECT_TRUE(ShowsOn(this->sound)) << "pictures are set up once";
}

TYPED_TEST(SettingsControllerTest, MissingSwitchesAreSkipped) {
    // No switch objects are attached. The setting itself must still change and be saved, with only
    // the pictures left out.
    auto* c = GameObject::Create("Bare")->AddComponent<TypeParam>();
    c->Initialize();
    c->ToggleSound();
    EXPECT_FALSE(this->Stored().UseSound);
}

TYPED_TEST(SettingsControllerTest, RateOpensTheStorePageAndHomeLoadsTheHub) {
    // The hub has to be second in the list, since Home is expected to lead to build index 1.
    this->harness.engine.scenes().SetSceneList({{"start", [] {}}, {"hub", [] {}}});
    auto* c = this->MakeController();
    c->RateURL = "https://store.example/details?id=tavoro";
    c->Rate();
    ASSERT_EQ(this->harness.urlOpener.Opened().size(), 1u);
    EXPECT_EQ(this->harness.urlOpener.Opened()[0], c->RateURL);
    c->Home();
    this->harness.backend.RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

template <class Controller>
void ExpectOnePressSignsInAndShows(Harness& harness) {
    auto* c = GameObject::Create("Settings")->AddComponent<Controller>();
    c->Leaderboard();
    EXPECT_TRUE(harness.gameServices.IsInitialized());
    EXPECT_EQ(harness.gameServices.InitializeCalls(), 1);
    EXPECT_EQ(harness.gameServices.ShowLeaderboardsCalls(), 1);
    // The second press finds the player signed in, so it shows the boards again without another
    // Initialize call.
    c->Leaderboard();
    EXPECT_EQ(harness.gameServices.InitializeCalls(), 1);
    EXPECT_EQ(harness.gameServices.ShowLeaderboardsCalls(), 2);
}

TEST(LeaderboardButtonTest, OnePressSignsInAndShowsTheBoards) {
    {
        // The inner block ends this harness before the next one is built, so the two never exist
        // together and each controller is counted on its own.
        Harness harness;
        ExpectOnePressSignsInAndShows<Tavoro::Bakiak::GameManager>(harness);
    }
    Harness harness;
    ExpectOnePressSignsInAndShows<Tavoro::BalapKarung::GameManager>(harness);
}

TEST(LeaderboardButtonTest, AFailedSignInShowsNothing) {
    Harness harness;
    harness.gameServices.SetSignInSucceeds(false);
    auto* c = GameObject::Create("Settings")->AddComponent<Tavoro::Bakiak::GameManager>();
    c->Leaderboard();
    EXPECT_EQ(harness.gameServices.InitializeCalls(), 1);
    EXPECT_EQ(harness.gameServices.ShowLeaderboardsCalls(), 0);
}

// Only Jarum Botol's music follows the switch; the other games leave the music alone.
template <class Controller>
bool MusicMutedAfterToggle() {
    Harness harness;
    GameObject* musicObject = GameObject::Create("Music");
    auto* music = musicObject->AddComponent<AudioSource>();
    music->clip = ToneSynth::Sweep("Theme", 200, 200, 10.0f);
    musicObject->AddComponent<Backsound>();
    auto* c = GameObject::Create("Settings")->AddComponent<Controller>();
    c->SoundToggle = MakeSwitch("SoundToggle");
    c->Initialize();
    harness.backend.RunFrame();
    // A new store has sound on, so this one toggle turns it off; a result of true means the
    // controller also muted the running music.
    c->ToggleSound();
    return music->mute();
}

TEST(MusicFollowsSoundTest, OnlyJarumBotolMutesTheMusicAtOnce) {
    EXPECT_TRUE(MusicMutedAfterToggle<Tavoro::JarumBotol::GameManager>());
    EXPECT_FALSE(MusicMutedAfterToggle<Tavoro::Bakiak::GameManager>());
    EXPECT_FALSE(MusicMutedAfterToggle<Tavoro::BalapKarung::GameManager>());
}

}  // namespace
