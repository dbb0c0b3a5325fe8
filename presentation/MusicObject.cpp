#include "presentation/MusicObject.h"

#include "core/Backsound.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSynth.h"
#include "platform/engine/GameObject.h"

GameObject* BuildMusicObject() {
    GameObject* music = GameObject::Create("Music");
    // The switch starts before the source, so the music is muted before its first sound.
    music->AddComponent<Backsound>();
    auto* source = music->AddComponent<AudioSource>();
    source->clip = MusicSynth::BackgroundLoop();
    source->loop = true;
    return music;
}
