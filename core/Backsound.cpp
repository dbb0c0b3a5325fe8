#include "core/Backsound.h"

#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

void Backsound::Start() {
    if (GameData::Main) ToggleSound(GameData::Main->UseSound);
}

void Backsound::ToggleSound(bool on) {
    if (AudioSource* music = GetComponent<AudioSource>()) music->SetMute(!on);
}
