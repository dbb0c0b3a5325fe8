#pragma once

#include "platform/audio/AudioClip.h"

class AudioSource;

// Where audio sources send what they do: a mixer on the desktop, a recorder in tests and the
// headless program. Installed through Service<AudioDevice>; without one, sources stay silent
// but keep their state.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(const AudioSource& source, const AudioClipPtr& clip, float fromSeconds) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetMute(const AudioSource& source, bool mute) = 0;
    // The source goes away; a mixer frees its channel.
    virtual void Release(const AudioSource& source) = 0;
};
