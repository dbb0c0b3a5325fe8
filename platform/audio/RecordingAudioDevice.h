#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/audio/AudioDevice.h"

// The headless audio device: remembers what played on which source, and nothing else. Only
// the newest kHistory plays are kept, so a bot that plays for days does not grow with them.
class RecordingAudioDevice : public AudioDevice {
public:
    static constexpr std::size_t kHistory = 512;

    struct Played {
        std::string source;  // the source's object name
        std::string clip;
        bool muted = false;  // whether the source was muted as it started
    };

    void Play(const AudioSource& source, const AudioClipPtr& clip, float fromSeconds) override;
    void Stop(const AudioSource& source) override;
    void SetMute(const AudioSource& source, bool mute) override;
    void Release(const AudioSource&) override {}

    // The newest plays, oldest first.
    const std::deque<Played>& played() const { return played_; }
    // Every play since the last Clear, the forgotten ones included.
    std::int64_t playCount() const { return playCount_; }
    int stops() const { return stops_; }
    void Clear();

private:
    std::deque<Played> played_;
    std::int64_t playCount_ = 0;
    int stops_ = 0;
};
