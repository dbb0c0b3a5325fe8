#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

// Makes simple clips in code, so the game ships no binary sound files.
class ToneSynth {
public:
    // A sine tone gliding from one frequency to another, with a short fade at both ends.
    static AudioClipPtr Sweep(std::string name, float fromHz, float toHz, float seconds);
};
