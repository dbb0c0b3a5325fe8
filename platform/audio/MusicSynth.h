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

    // Rendered once for the process and shared by every scene that plays it; a call while the
    // loop is being rendered ahead waits for that render.
    static AudioClipPtr BackgroundLoop(std::string name = "music");
    // Starts rendering the loop beside the game (at once where the platform has no threads), so
    // the first scene with music finds it made.
    static void RenderAhead();
};
