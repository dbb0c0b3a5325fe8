#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/MusicSynth.h"
#include "platform/engine/AssetCache.h"

namespace {

TEST(MusicSynthTest, TheLoopIsFourBarsOfAudibleUnclippedSound) {
    const AudioClipPtr music = MusicSynth::BackgroundLoop();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name(), "music");
    EXPECT_FLOAT_EQ(MusicSynth::kLoopSeconds, 8.0f);
    EXPECT_EQ(music->samples().size(), static_cast<std::size_t>(8 * AudioClip::kSampleRate));
    double energy = 0.0;
    int peak = 0;
    for (std::int16_t s : music->samples()) {
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const double rms = std::sqrt(energy / static_cast<double>(music->samples().size()));
    EXPECT_GT(rms, 2000.0) << "loud enough to hear";
    EXPECT_LT(peak, 32767) << "never clipped";
    EXPECT_GT(peak, 12000);
}

TEST(MusicSynthTest, TheLoopStartsAndEndsInSilenceSoItRepeatsWithoutAClick) {
    const AudioClipPtr music = MusicSynth::BackgroundLoop();
    const auto& samples = music->samples();
    EXPECT_EQ(samples.front(), 0);
    EXPECT_LT(std::abs(static_cast<int>(samples.back())), 200);
}

TEST(MusicSynthTest, TheMusicIsTheSameEveryTime) {
    EXPECT_EQ(MusicSynth::BackgroundLoop("a")->samples(),
              MusicSynth::BackgroundLoop("b")->samples());
}

// Every scene with music plays one loop, rendered the first time a scene asks for it.
TEST(MusicSynthTest, TheLoopIsRenderedOnceForEveryScene) {
    EXPECT_EQ(MusicSynth::BackgroundLoop().get(), MusicSynth::BackgroundLoop().get());
}

// The splash starts the render; a scene asking for the loop before it is done waits for it
// instead of rendering a second one.
TEST(MusicSynthTest, ALoopRenderedAheadIsTheOneEverySceneGets) {
    MusicSynth::RenderAhead();
    const AudioClipPtr music = MusicSynth::BackgroundLoop();
    MusicSynth::RenderAhead();
    EXPECT_EQ(MusicSynth::BackgroundLoop().get(), music.get());
    EXPECT_EQ(music->samples().size(), static_cast<std::size_t>(8 * AudioClip::kSampleRate));
    EXPECT_EQ(AssetCache::UseOf("background music: music").made, 1u);
}

TEST(MusicSynthTest, TheMelodyChangesPitchFromBeatToBeat) {
    // Zero crossings per quarter of a beat follow the notes: a tune, not one held tone.
    const AudioClipPtr music = MusicSynth::BackgroundLoop();
    const auto& samples = music->samples();
    const std::size_t window = AudioClip::kSampleRate / 8;
    std::vector<int> crossings;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        int count = 0;
        for (std::size_t i = start + 1; i < start + window; ++i) {
            if ((samples[i - 1] < 0) != (samples[i] < 0)) ++count;
        }
        crossings.push_back(count);
    }
    const auto [low, high] = std::minmax_element(crossings.begin(), crossings.end());
    EXPECT_GT(*high, *low * 3 / 2 + 10);
}

}  // namespace
