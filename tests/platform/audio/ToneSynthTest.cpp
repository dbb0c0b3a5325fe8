#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/ToneSynth.h"

namespace {

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(ToneSynthTest, ASweepIsAsLongAsAskedAndFadesInAndOut) {
    const AudioClipPtr sweep = ToneSynth::Sweep("Rise", 520, 1040, 0.6f);
    EXPECT_EQ(sweep->name(), "Rise");
    EXPECT_EQ(sweep->samples().size(), static_cast<std::size_t>(0.6f * AudioClip::kSampleRate));
    EXPECT_EQ(sweep->samples().front(), 0);
    EXPECT_LT(std::abs(static_cast<int>(sweep->samples().back())), 200);
    EXPECT_GT(Peak(*sweep), 10000);
}

// Each scene's sound player asks for the same effects: they are rendered once and shared, but
// a sweep of the same name asked with other parameters is its own sound.
TEST(ToneSynthTest, ASweepIsRenderedOnceAndAnotherOfTheSameNameIsItsOwn) {
    const AudioClipPtr first = ToneSynth::Sweep("Fall", 440, 180, 0.7f);
    EXPECT_EQ(ToneSynth::Sweep("Fall", 440, 180, 0.7f).get(), first.get());
    const AudioClipPtr shorter = ToneSynth::Sweep("Fall", 440, 180, 0.2f);
    EXPECT_NE(shorter.get(), first.get());
    EXPECT_EQ(shorter->samples().size(), static_cast<std::size_t>(0.2f * AudioClip::kSampleRate));
    EXPECT_EQ(first->samples().size(), static_cast<std::size_t>(0.7f * AudioClip::kSampleRate));
    EXPECT_NE(ToneSynth::Sweep("Fall", 440, 181, 0.7f)->samples(), first->samples());
}

}  // namespace
