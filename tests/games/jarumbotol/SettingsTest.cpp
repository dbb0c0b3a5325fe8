/*
 * Taps the sound and vibration switches and compares three things: the face a switch shows, the
 * state of the music and the stored record. The record is written before Load, and each tap must
 * reach the store at once, without a match or another save in between. The last test turns both
 * off and plays one drop to show that the settings govern play as well.
 */
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "tests/games/jarumbotol/JarumBotolTestScene.h"

namespace Tavoro::JarumBotol {
namespace {

class SettingsTest : public JarumBotolSceneTest {
protected:
    // The first child is the face for on and the second the face for off. Both are checked, so two
    // faces lit together do not pass as on.
    bool ShowsOn(std::string_view toggle) {
        Transform* t = FindAnywhere(toggle);
        return t->GetChild(0)->gameObject()->activeSelf() &&
               !t->GetChild(1)->gameObject()->activeSelf();
    }
    bool MusicMuted() {
        return FindAnywhere("Music")->gameObject()->GetComponent<AudioSource>()->mute();
    }
};

TEST_F(SettingsTest, TheSwitchesFollowTheRecordAndTheSoundSwitchMutesTheMusicAtOnce) {
    // Only vibration is turned off, so the two switches must differ after loading and cannot both
    // pass by a shared default.
    StoreRecord([](GameData& d) { d.UseVibrate = false; });
    Load();
    EXPECT_TRUE(ShowsOn("SoundToggle"));
    EXPECT_FALSE(ShowsOn("VibrateToggle"));
    EXPECT_FALSE(MusicMuted());
    Tap("SoundToggle");
    EXPECT_FALSE(ShowsOn("SoundToggle"));
    EXPECT_TRUE(MusicMuted());
    EXPECT_FALSE(StoredRecord().UseSound);
    Tap("VibrateToggle");
    EXPECT_TRUE(ShowsOn("VibrateToggle"));
    EXPECT_TRUE(StoredRecord().UseVibrate);
    Tap("SoundToggle");
    EXPECT_FALSE(MusicMuted());
    EXPECT_TRUE(StoredRecord().UseSound);
    EXPECT_FALSE(Me()->IsPlaying) << "the switches are no ground to start on";
}

// With the sound off the bottle's answer is silent; with vibration off nothing shakes.
TEST_F(SettingsTest, SwitchedOffDropsMakeNoSoundAndNoVibration) {
    StoreRecord([](GameData& d) {
        d.UseSound = false;
        d.UseVibrate = false;
    });
    Load(0);
    StartMatch();
    DropAt(0.0f);
    RunSeconds(1.0f);
    // The drop did hit, so the silence below comes from the setting and not from a drop that never
    // happened.
    EXPECT_EQ(Me()->Score, 1);
    EXPECT_EQ(h.SoundsPlayed("BotolCorrect"), 0);
    EXPECT_EQ(h.Vibrations(), 0);
}

}  // namespace
}  // namespace Tavoro::JarumBotol
