#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

// The game's background music, made in code: four bars of a bright melody over a walking
// bass and a soft off-beat tick, at 120 beats a minute. Every note fades out before it ends,
// so the clip loops without a click.
class MusicSynth {
public:
    static constexpr int kBars = 4;
    static constexpr float kBeatsPerMinute = 120.0f;
    static constexpr float kLoopSeconds = kBars * 4 * 60.0f / kBeatsPerMinute;

    static AudioClipPtr BackgroundLoop(std::string name = "music");
};
