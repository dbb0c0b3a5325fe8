/*
 * Plays effects through the shared pool and music through its own source, then reads back from a
 * recording audio device which clip started and on which source. The fixture creates the save
 * record before the player, and the tests send requests through the static Play call. Requests
 * take the sources in turn, so the name of the source in the newest entry shows how many requests
 * were accepted before it. The music test stands apart with its own harness and a longer frame,
 * since it runs a minute of game time.
 */
#include <gtest/gtest.h>

#include "core/Backsound.h"
#include "core/GameData.h"
#include "core/SoundPlayer.h"
#include "core/SoundPlayerObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ToneSynth.h"
#include "tests/support/Harness.h"

namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::Create(true);
        BuildSoundPlayerObject();
    }
    Transform* Pool() { return SoundPlayer::Main->transform()->GetChild(0); }
    const RecordingAudioDevice::Played& LastPlayed() { return harness.audio.played().back(); }

    Harness harness;
};

TEST_F(SoundPlayerTest, BuildsItsPoolOnceWithNamedQuietSources) {
    ASSERT_TRUE(SoundPlayer::Main);
    ASSERT_EQ(Pool()->childCount(), 25);
    for (int i = 0; i < 25; ++i) {
        Transform* child = Pool()->GetChild(i);
        EXPECT_EQ(child->gameObject()->name(), "Sound" + std::to_string(i + 1));
        auto* source = child->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_FALSE(source->loop);
    }
    // A source set to play on awake would start by itself here, so one frame without a request
    // shows that the pool stays quiet.
    harness.backend.RunFrame();
    EXPECT_TRUE(harness.audio.played().empty());
}

TEST_F(SoundPlayerTest, EachTypePlaysItsOwnClipByName) {
    const std::vector<std::pair<SoundType, std::string>> table = {
        {SoundType::Win, "Win"},
        {SoundType::Lose, "Lose"},
        {SoundType::CoinCollect, "CoinCollect"},
        {SoundType::BakiakBodyCollect, "BakiakBodyCollect"},
        {SoundType::BakiakBodyRemove, "BakiakBodyRemove"},
        {SoundType::KarungJump, "KarungJump"},
        {SoundType::CorrectAnswer, "CorrectAnswer"},
        {SoundType::WrongAnswer, "WrongAnswer"},
        {SoundType::BotolCorrect, "BotolCorrect"},
        {SoundType::BotolWrong, "BotolWrong"},
    };
    for (const auto& [type, clip] : table) {
        SoundPlayer::Play(type);
        EXPECT_EQ(LastPlayed().clip, clip) << static_cast<int>(type);
    }
}

TEST_F(SoundPlayerTest, TheTwentySixthEffectCutsOffTheFirst) {
    // With 25 sources the 26th request has index 25, and 25 % 25 = 0 leads back to Sound1.
    for (int i = 0; i < 26; ++i) SoundPlayer::Play(SoundType::CoinCollect);
    const auto& played = harness.audio.played();
    ASSERT_EQ(played.size(), 26u);
    EXPECT_EQ(played[0].source, "Sound1");
    EXPECT_EQ(played[24].source, "Sound25");
    EXPECT_EQ(played[25].source, "Sound1");
}

TEST_F(SoundPlayerTest, TheHeadlessDeviceKeepsOnlyTheNewestPlays) {
    const int plays = 3 * static_cast<int>(RecordingAudioDevice::kHistory);
    for (int i = 0; i < plays; ++i) {
        // Just the final request asks for Win, so finding it last shows that old entries are
        // dropped and not new ones, while playCount still counts each request.
        SoundPlayer::Play(i + 1 == plays ? SoundType::Win : SoundType::CoinCollect);
    }
    EXPECT_EQ(harness.audio.played().size(), RecordingAudioDevice::kHistory);
    EXPECT_EQ(harness.audio.playCount(), plays);
    EXPECT_EQ(LastPlayed().clip, "Win");
}

TEST_F(SoundPlayerTest, SoundOffDropsRequestsWithoutTurningThePool) {
    SoundPlayer::Play(SoundType::Win);
    SoundPlayer::Play(SoundType::Win);
    GameData::Main->UseSound = false;
    for (int i = 0; i < 10; ++i) SoundPlayer::Play(SoundType::Lose);
    EXPECT_EQ(harness.audio.played().size(), 2u);
    GameData::Main->UseSound = true;
    // Two accepted requests used Sound1 and Sound2. Had the ten muted ones moved the turn, this
    // one would land on Sound13.
    SoundPlayer::Play(SoundType::Lose);
    EXPECT_EQ(LastPlayed().source, "Sound3");
}

TEST_F(SoundPlayerTest, AValueOutsideTheEnumerationReplaysTheSourcesLastClip) {
    SoundPlayer::Play(SoundType::Win);
    // Fills Sound2 to Sound25, so the next request comes round to Sound1, which still holds Win.
    for (int i = 1; i < 25; ++i) SoundPlayer::Play(SoundType::Lose);
    SoundPlayer::Play(static_cast<SoundType>(42));
    EXPECT_EQ(LastPlayed().source, "Sound1");
    EXPECT_EQ(LastPlayed().clip, "Win");
    // A source that never played has no clip, so nothing is heard.
    harness.audio.Clear();
    SoundPlayer::Main->PoolCount = 1;
    SoundPlayer::Play(static_cast<SoundType>(-1));
    EXPECT_EQ(LastPlayed().clip, "Lose");
}

TEST_F(SoundPlayerTest, ALaterPlayerRemovesItselfAndTheFirstSurvivesSceneChanges) {
    harness.engine.scenes().SetSceneList(
        {{"with another player", [] { BuildSoundPlayerObject()->SetName("SecondPlayer"); }}});
    Ref<SoundPlayer> first = SoundPlayer::Main;
    SoundPlayer::Play(SoundType::Win);
    SceneManager::LoadScene(0);
    harness.backend.RunFrame();
    EXPECT_TRUE(first);
    EXPECT_EQ(SoundPlayer::Main, first);
    EXPECT_EQ(harness.engine.world().Find("SecondPlayer"), nullptr);
    EXPECT_EQ(FindObjectsOfType<SoundPlayer>().size(), 1u);
    SoundPlayer::Play(SoundType::Lose);
    // A rebuilt pool would start again at Sound1; Sound2 shows that the surviving player kept its
    // turn across the load.
    EXPECT_EQ(LastPlayed().source, "Sound2");
}

TEST_F(SoundPlayerTest, PlayWithoutALivePlayerIsDropped) {
    Destroy(SoundPlayer::Main->gameObject());
    // No frame runs after Destroy, so the request must be dropped at once, not just from the next
    // frame on.
    SoundPlayer::Play(SoundType::Win);
    EXPECT_TRUE(harness.audio.played().empty());
}

TEST(BacksoundTest, MutedMusicKeepsRunningAndResumesFurtherOn) {
    Harness harness(0.5f);
    GameData::Create(true);
    GameData::Main->UseSound = false;
    GameObject* object = GameObject::Create("Music");
    auto* music = object->AddComponent<AudioSource>();
    music->clip = ToneSynth::Sweep("Theme", 200, 200, 300.0f);
    music->loop = true;
    auto* backsound = object->AddComponent<Backsound>();
    harness.backend.RunFrame();
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->isPlaying());
    harness.backend.RunSeconds(60.0f);
    backsound->ToggleSound(true);
    EXPECT_FALSE(music->mute());
    // One frame is 0.5 seconds, so 0.6 allows for a single step, and the 300 second clip cannot
    // loop within the minute.
    EXPECT_NEAR(music->time(), 60.0f, 0.6f);
}

}  // namespace
