/*
 * Plays clips through real AudioSource components and then asks the device what each source's
 * channel is doing. The fixture installs its own device as the AudioDevice service, so a source's
 * Play, SetMute and Stop arrive at the object the assertions query. The clips are shared between
 * sources, which is what gives the count of converted clips a meaning. The last test stands
 * outside the fixture and opens a driver that does not exist, to show that calls then leave the
 * source without a channel.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/ToneSynth.h"
#include "platform/backend/MixerAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace {

// SDL's dummy driver plays into nothing in real time, so the mixer runs on any machine.
class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the service is never installed when the device did not
        // open. TearDown still runs after a skip.
        if (!device.isOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
        Service<AudioDevice>::Install(&device);
    }
    // Members are destroyed in reverse order, the device before the engine, so the service lets go
    // of the device first.
    void TearDown() override { Service<AudioDevice>::Install(nullptr); }

    AudioSource* Source(const char* name, AudioClipPtr clip, bool loop = false) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        // Without this a source could claim a channel by itself, and the check for -1 before Play
        // would mean nothing.
        source->playOnAwake = false;
        source->clip = std::move(clip);
        source->loop = loop;
        return source;
    }

    Engine engine;
    MixerAudioDevice device{"dummy"};
    AudioClipPtr beep = ToneSynth::Sweep("beep", 440.0f, 880.0f, 0.5f);
    AudioClipPtr music = MusicSynth::BackgroundLoop();
};

TEST_F(MixerAudioDeviceTest, EachSourceGetsItsOwnChannelAndAReleasedOneIsReused) {
    AudioSource* a = Source("a", beep);
    AudioSource* b = Source("b", beep);
    EXPECT_EQ(device.ChannelOf(*a), -1);
    a->Play();
    b->Play();
    EXPECT_NE(device.ChannelOf(*a), -1);
    EXPECT_NE(device.ChannelOf(*b), -1);
    EXPECT_NE(device.ChannelOf(*a), device.ChannelOf(*b));
    EXPECT_TRUE(device.IsPlaying(*a));
    EXPECT_EQ(device.convertedClipCount(), 1) << "one clip, converted once";

    // The number is read before Destroy because the source is not touched afterwards. The new
    // source takes the freed channel while b keeps its own.
    const int freed = device.ChannelOf(*a);
    Destroy(a->gameObject());
    AudioSource* c = Source("c", music);
    c->Play();
    EXPECT_EQ(device.ChannelOf(*c), freed);
    EXPECT_EQ(device.convertedClipCount(), 2);
}

TEST_F(MixerAudioDeviceTest, MoreSourcesThanTheMixerStartedWithEachGetAChannel) {
    // A set drops duplicates, so 40 entries mean 40 different channel numbers.
    std::set<int> channels;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(Source("crowd", beep));
        sources.back()->Play();
        channels.insert(device.ChannelOf(*sources.back()));
    }
    EXPECT_EQ(channels.size(), 40u);
    for (AudioSource* source : sources) EXPECT_TRUE(device.IsPlaying(*source));
}

TEST_F(MixerAudioDeviceTest, MutingSilencesTheChannelWithoutStoppingIt) {
    AudioSource* song = Source("music", music, true);
    song->Play();
    EXPECT_EQ(device.VolumeOf(*song), 128);
    song->SetMute(true);
    EXPECT_EQ(device.VolumeOf(*song), 0);
    EXPECT_TRUE(device.IsPlaying(*song));
    song->SetMute(false);
    EXPECT_EQ(device.VolumeOf(*song), 128);
    song->Stop();
    EXPECT_FALSE(device.IsPlaying(*song));
}

TEST_F(MixerAudioDeviceTest, ASourceMutedBeforeItPlaysStartsSilent) {
    AudioSource* song = Source("music", music, true);
    song->SetMute(true);
    song->Play();
    EXPECT_EQ(device.VolumeOf(*song), 0);
    EXPECT_TRUE(device.IsPlaying(*song));
}

TEST_F(MixerAudioDeviceTest, PlayingFromPartwayInStillPlays) {
    AudioSource* song = Source("music", music, true);
    // The device is called directly to pass a start position: 0.25 is half of the 0.5 given to the
    // beep.
    device.Play(*song, music, 3.0f);
    EXPECT_TRUE(device.IsPlaying(*song));
    AudioSource* once = Source("once", beep);
    device.Play(*once, beep, 0.25f);
    EXPECT_TRUE(device.IsPlaying(*once));
    EXPECT_EQ(device.convertedClipCount(), 0) << "partway sounds belong to their channel";
}

TEST(MixerAudioDeviceWithoutSoundTest, NoDeviceIsOneInformationLineAndSilence) {
    LogCapture log;
    Engine engine;
    MixerAudioDevice device{"no-such-driver"};
    EXPECT_FALSE(device.isOpen());
    // The capture was declared before the device, so it hears the constructor's message. ASSERT
    // stops here because the next line reads the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.Contains("silent"));
    auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    const AudioClipPtr clip = ToneSynth::Sweep("beep", 440.0f, 440.0f, 0.1f);
    device.Play(*source, clip, 0.0f);
    device.SetMute(*source, true);
    device.Stop(*source);
    device.Release(*source);
    EXPECT_EQ(device.ChannelOf(*source), -1);
    EXPECT_FALSE(device.IsPlaying(*source));
}

}  // namespace
