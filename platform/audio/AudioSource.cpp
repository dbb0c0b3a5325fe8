/*
 * Keeps the playback position of one clip and passes each change on to the audio device, if one is
 * installed. Play, Stop and SetMute change the source's own state before telling the device, while
 * Update works out the clip's end from its length without asking the device.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    time_ = 0.0f;
    if (AudioDevice* device = Service<AudioDevice>::Get()) device->Play(*this, clip, 0.0f);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    time_ = 0.0f;
    if (AudioDevice* device = Service<AudioDevice>::Get()) device->Stop(*this);
}

void AudioSource::SetMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    if (AudioDevice* device = Service<AudioDevice>::Get()) device->SetMute(*this, mute);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (!playing_ || !clip) return;
    time_ += Time::unscaledDeltaTime();
    const float length = clip->length();
    if (time_ < length) return;
    // A looping clip of no length takes the other branch and ends, which keeps fmod from dividing
    // by zero.
    if (loop && length > 0.0f) {
        // The overshoot is kept: 2.5 s into a 2 s loop becomes 0.5 s.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioSource::OnDestroy() {
    if (AudioDevice* device = Service<AudioDevice>::Get()) device->Release(*this);
}
