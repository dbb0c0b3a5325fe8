#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

// The desktop's sound, through SDL2_mixer: every audio source gets a mixer channel of its own
// the first time it plays, and keeps it until it is released, when the channel goes back to
// be reused. A clip is converted to the device's format once and shared by every source that
// plays it. Muting turns the channel's volume to nothing without stopping it, so music goes
// on where it has got to. Without a sound device (a server, a CI box) it logs one line and
// every call does nothing.
class MixerAudioDevice : public AudioDevice {
public:
    // When the device opens: at once, or when a sound first plays or Open is called, so a
    // program can show its first frame before SDL's audio start-up, which takes a good part of
    // a second where no sound device answers. In a page it opens only once the player has
    // touched or clicked the page, as browsers require.
    enum class Opening { AtOnce, Later };

    // driver names SDL's audio driver ("dummy" plays into nothing, in real time); empty lets
    // SDL choose.
    explicit MixerAudioDevice(const std::string& driver = {}, Opening opening = Opening::AtOnce);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    void Play(const AudioSource& source, const AudioClipPtr& clip, float fromSeconds) override;
    void Stop(const AudioSource& source) override;
    void SetMute(const AudioSource& source, bool mute) override;
    void Release(const AudioSource& source) override;

    // Opens the device unless that was tried already.
    void Open();
    bool isOpen() const { return open_; }
    // The source's channel, or -1 before it first plays and after it is released.
    int ChannelOf(const AudioSource& source) const;
    bool IsPlaying(const AudioSource& source) const;
    // 0 (silent) to 128, the mixer's full volume; -1 for a source without a channel.
    int VolumeOf(const AudioSource& source) const;
    int convertedClipCount() const { return static_cast<int>(clips_.size()); }

private:
    using SourceKey = std::pair<std::uint32_t, std::uint32_t>;
    // Samples in the device's format, and the mixer's view of them.
    struct Sound {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    static SourceKey KeyOf(const AudioSource& source);
    int ChannelFor(const AudioSource& source);
    bool Convert(const std::vector<std::int16_t>& samples, Sound& sound) const;
    Sound* ClipSound(const AudioClipPtr& clip);
    // A clip heard from partway in: the rest of it, or, looping, the rest followed by the
    // start, which loops exactly as the clip would from that point.
    Sound* OffsetSound(int channel, const AudioClip& clip, float fromSeconds, bool loop);
    void FreeOffsetSound(int channel);
    static void Free(Sound& sound);

    std::string driver_;
    bool tried_ = false;
    bool open_ = false;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    int allocatedChannels_ = 0;
    std::map<SourceKey, int> sourceChannels_;
    std::vector<int> freeChannels_;
    // The clips are held so their address is never reused for another clip.
    std::map<const AudioClip*, std::pair<AudioClipPtr, Sound>> clips_;
    std::map<int, Sound> offsetSounds_;
};
