/*
 * Notes each play in a bounded queue and counts plays and stops, so a run without sound can be
 * examined afterwards.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

void RecordingAudioDevice::Play(const AudioSource& source, const AudioClipPtr& clip, float) {
    // Dropping the oldest entry first holds the queue at 512; playCount_ still includes the
    // dropped play.
    if (played_.size() == kHistory) played_.pop_front();
    played_.push_back(
        {source.gameObject()->name(), clip ? clip->name() : std::string(), source.mute()});
    ++playCount_;
}

void RecordingAudioDevice::Stop(const AudioSource&) {
    ++stops_;
}

void RecordingAudioDevice::SetMute(const AudioSource&, bool) {}

void RecordingAudioDevice::Clear() {
    played_.clear();
    playCount_ = 0;
    stops_ = 0;
}
