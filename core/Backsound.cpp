#include "core/Backsound.h"

#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

// A scene without a game (the hub at a fresh launch) has made no shared record yet: the
// stored one is read here, so the music follows the stored switch from its first frame.
void Backsound::Start() {
    if (!GameData::Main) {
        GameData::Create(true);
        GameData::Load();
    }
    ToggleSound(GameData::Main->UseSound);
}

void Backsound::ToggleSound(bool on) {
    if (AudioSource* music = GetComponent<AudioSource>()) music->SetMute(!on);
}
