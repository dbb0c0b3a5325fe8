/*
 * Plays clips through SDL2_mixer on one channel for each source. Play opens the device if needed,
 * finds or assigns the source's channel, halts it, and starts either the shared converted clip or,
 * when starting partway in, a sound cut for that channel alone. The mixer's chunks point into
 * sample bytes owned here, so a channel has to be halted before the bytes it plays are freed.
 * While open_ is false no channel is assigned and sounds are dropped.
 */
#include "platform/backend/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioSource.h"
#include "platform/backend/SdlDriverAllocations.h"
#include "platform/engine/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/backend/web/PageShell.h"
#endif

namespace {

constexpr int kChunkSamples = 1024;  // a short buffer keeps sound effects close to their cause
constexpr int kFirstChannels = 16;

}  // namespace

MixerAudioDevice::MixerAudioDevice(const std::string& driver, Opening opening) : driver_(driver) {
    if (opening == Opening::AtOnce) Open();
}

void MixerAudioDevice::Open() {
    if (tried_) return;
#ifdef __EMSCRIPTEN__
    // A browser lets a page make sound only once the player has touched or clicked it; until
    // then sounds are dropped and the next Open tries again.
    if (!PageShell::PlayerHasInteracted()) return;
#endif
    // Set before the attempts below, so a failed start-up is not repeated at every sound.
    tried_ = true;
    const SdlDriverAllocations sdl;
    if (!driver_.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver_.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no sound device, the game stays silent (") + SDL_GetError() +
                  ")");
        return;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        Log::Info(std::string("audio: the sound device does not open, the game stays silent (") +
                  Mix_GetError() + ")");
        // The subsystem did start, so it is shut down here; the destructor returns early for a
        // device that never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may run at another rate, format or channel count than was asked for. Convert aims
    // at the values read back here.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    allocatedChannels_ = Mix_AllocateChannels(kFirstChannels);
    open_ = true;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!open_) return;
    const SdlDriverAllocations sdl;
    // Channel -1 means all of them, so nothing is reading the samples when the loops below free
    // them.
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : clips_) Free(entry.second);
    for (auto& [channel, sound] : offsetSounds_) Free(sound);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Identifies a source by its handle's index and generation, so the channel map holds no pointer to
// the source.
MixerAudioDevice::SourceKey MixerAudioDevice::KeyOf(const AudioSource& source) {
    const ObjectHandle handle = source.Handle();
    return {handle.index, handle.generation};
}

int MixerAudioDevice::ChannelOf(const AudioSource& source) const {
    const auto found = sourceChannels_.find(KeyOf(source));
    return found == sourceChannels_.end() ? -1 : found->second;
}

bool MixerAudioDevice::IsPlaying(const AudioSource& source) const {
    const int channel = ChannelOf(source);
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

int MixerAudioDevice::VolumeOf(const AudioSource& source) const {
    const int channel = ChannelOf(source);
    // A volume of -1 asks for the current value and changes nothing.
    return open_ && channel >= 0 ? Mix_Volume(channel, -1) : -1;
}

int MixerAudioDevice::ChannelFor(const AudioSource& source) {
    const SourceKey key = KeyOf(source);
    const auto found = sourceChannels_.find(key);
    if (found != sourceChannels_.end()) return found->second;
    int channel = 0;
    if (!freeChannels_.empty()) {
        // Released channels are used up before a new number is taken, which keeps the numbers
        // without gaps.
        channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        // With none free, the channels in use are exactly 0 to size - 1, so the size is the next
        // number. If 16 are allocated and all taken, the next source gets channel 16 and the mixer
        // grows to 32.
        channel = static_cast<int>(sourceChannels_.size());
        if (channel >= allocatedChannels_)
            allocatedChannels_ =
                Mix_AllocateChannels(std::max(allocatedChannels_ * 2, channel + 1));
    }
    sourceChannels_[key] = channel;
    return channel;
}

bool MixerAudioDevice::Convert(const std::vector<std::int16_t>& samples, Sound& sound) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Error(std::string("audio: cannot convert clips for this device: ") + SDL_GetError());
        return false;
    }
    const std::size_t inBytes = samples.size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(inBytes);
    // SDL converts in place and may need more room on the way, so the buffer is len_mult times the
    // input. The resize after the conversion cuts it to the length really produced.
    sound.bytes.assign(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
    if (inBytes > 0) std::memcpy(sound.bytes.data(), samples.data(), inBytes);
    cvt.buf = sound.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error(std::string("audio: a clip does not convert: ") + SDL_GetError());
        return false;
    }
    sound.bytes.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : inBytes);
    // The chunk refers to these bytes without copying them, so they must not be resized or freed
    // while it is in use.
    sound.chunk = Mix_QuickLoad_RAW(sound.bytes.data(), static_cast<Uint32>(sound.bytes.size()));
    return sound.chunk != nullptr;
}

void MixerAudioDevice::Free(Sound& sound) {
    if (sound.chunk) Mix_FreeChunk(sound.chunk);
    // Cleared so that a second Free of the same sound does nothing.
    sound.chunk = nullptr;
}

MixerAudioDevice::Sound* MixerAudioDevice::ClipSound(const AudioClipPtr& clip) {
    const auto found = clips_.find(clip.get());
    // An entry without a chunk is a clip that failed to convert. It stays in the map, so the
    // failure is logged once and the conversion is not tried again.
    if (found != clips_.end()) return found->second.second.chunk ? &found->second.second : nullptr;
    auto& entry = clips_[clip.get()];
    entry.first = clip;
    if (!Convert(clip->samples(), entry.second))
        Log::Error("audio: the clip '" + clip->name() + "' stays silent");
    return entry.second.chunk ? &entry.second : nullptr;
}

MixerAudioDevice::Sound* MixerAudioDevice::OffsetSound(int channel, const AudioClip& clip,
                                                       float fromSeconds, bool loop) {
    const std::vector<std::int16_t>& all = clip.samples();
    // Starting at 1.5 s gives sample 66150. A time past the end is held to the clip's size, and a
    // looping clip then plays whole from its beginning.
    const auto start =
        std::min(all.size(), static_cast<std::size_t>(fromSeconds * AudioClip::kSampleRate));
    std::vector<std::int16_t> samples(all.begin() + static_cast<std::ptrdiff_t>(start), all.end());
    if (loop)
        samples.insert(samples.end(), all.begin(),
                       all.begin() + static_cast<std::ptrdiff_t>(start));
    Sound& sound = offsetSounds_[channel];
    return Convert(samples, sound) ? &sound : nullptr;
}

void MixerAudioDevice::FreeOffsetSound(int channel) {
    const auto found = offsetSounds_.find(channel);
    if (found == offsetSounds_.end()) return;
    Free(found->second);
    offsetSounds_.erase(found);
}

void MixerAudioDevice::Play(const AudioSource& source, const AudioClipPtr& clip,
                            float fromSeconds) {
    Open();
    if (!open_ || !clip || clip->samples().empty()) return;
    const int channel = ChannelFor(source);
    // Halting comes first because the channel may still be reading the offset sound freed on the
    // next line. It also cuts off the source's earlier play.
    Mix_HaltChannel(channel);
    FreeOffsetSound(channel);
    Sound* sound = fromSeconds > 0.0f ? OffsetSound(channel, *clip, fromSeconds, source.loop)
                                      : ClipSound(clip);
    if (!sound) return;
    // Set at each start, since SetMute does nothing for a source without a channel. A source muted
    // before its first play therefore starts silent.
    Mix_Volume(channel, source.mute() ? 0 : MIX_MAX_VOLUME);
    // -1 repeats without end, 0 plays the clip once.
    if (Mix_PlayChannel(channel, sound->chunk, source.loop ? -1 : 0) < 0) {
        Log::Error("audio: '" + clip->name() + "' does not play: " + Mix_GetError());
    }
}

void MixerAudioDevice::Stop(const AudioSource& source) {
    const int channel = ChannelOf(source);
    // The source keeps its channel, and any offset sound stays until the next Play or Release.
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioDevice::SetMute(const AudioSource& source, bool mute) {
    const int channel = ChannelOf(source);
    if (open_ && channel >= 0) Mix_Volume(channel, mute ? 0 : MIX_MAX_VOLUME);
}

void MixerAudioDevice::Release(const AudioSource& source) {
    const auto found = sourceChannels_.find(KeyOf(source));
    if (found == sourceChannels_.end()) return;
    const int channel = found->second;
    sourceChannels_.erase(found);
    if (!open_) return;
    // The channel is halted before its sound is freed, and is back at full volume before it is
    // listed for another source.
    Mix_HaltChannel(channel);
    FreeOffsetSound(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    freeChannels_.push_back(channel);
}
