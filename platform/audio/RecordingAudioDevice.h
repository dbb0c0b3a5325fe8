#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

// The headless audio device: remembers what played on which source, and nothing else.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string source;  // the source's object name
        std::string clip;
        bool muted = false;  // whether the source was muted as it started
    };

    void Play(const AudioSource& source, const AudioClipPtr& clip, float fromSeconds) override;
    void Stop(const AudioSource& source) override;
    void SetMute(const AudioSource& source, bool mute) override;
    void Release(const AudioSource&) override {}

    const std::vector<Played>& played() const { return played_; }
    int stops() const { return stops_; }
    int muteChanges() const { return muteChanges_; }
    void Clear();

private:
    std::vector<Played> played_;
    int stops_ = 0;
    int muteChanges_ = 0;
};
