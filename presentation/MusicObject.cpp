#include "presentation/MusicObject.h"

#include "core/Backsound.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSynth.h"
#include "platform/engine/GameObject.h"

GameObject* BuildMusicObject() {
    GameObject* music = GameObject::Create("Music");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = MusicSynth::BackgroundLoop();
    source->loop = true;
    music->AddComponent<Backsound>();
    return music;
}
