#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

// Plays one clip at a time. The playback position runs on real time and keeps running while
// muted, so unmuted music comes back where it has got to, not where it was silenced.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    // Starts playing before the first frame of the source's life.
    bool playOnAwake = true;

    // Starts the clip from its beginning; a source already playing is cut off and restarted.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Seconds into the clip.
    float time() const { return time_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool playing_ = false;
    bool mute_ = false;
    float time_ = 0.0f;
};
