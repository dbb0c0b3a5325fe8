/*
 * Routes each effect request from the static Play through the one surviving player to a pooled
 * source. Awake claims Main, builds the pool and keeps the object across scene loads. The order of
 * the pool's children is the rotation itself, so no separate index is stored and other code must
 * not reorder them.
 */
#include "core/SoundPlayer.h"

#include <string>

#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

void SoundPlayer::Play(SoundType type) {
    if (Main) Main->PlaySound(type);
}

void SoundPlayer::Awake() {
    // A second player leaves before building a pool, so the first keeps its sources and stays in
    // Main.
    if (Main && Main.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Main = this;
    BuildPool();
    DontDestroyOnLoad(gameObject());
}

Transform* SoundPlayer::PoolContainer() {
    if (transform()->childCount() == 0) {
        Log::Info("SoundPlayer: no pool container under '" + gameObject()->name() +
                  "'; making one");
        GameObject::Create("Pool", transform());
    }
    // PlaySound also looks for the pool in child 0, so the container has to stay the first child.
    return transform()->GetChild(0);
}

void SoundPlayer::BuildPool() {
    if (PoolCount < 1) {
        Log::Info("SoundPlayer: a pool needs at least one source; using 1 instead of " +
                  std::to_string(PoolCount));
        PoolCount = 1;
    }
    Transform* container = PoolContainer();
    for (int i = 1; i <= PoolCount; ++i) {
        GameObject* holder = GameObject::Create("Sound" + std::to_string(i), container);
        AudioSource* source = holder->AddComponent<AudioSource>();
        // The source stays silent until PlaySound starts it.
        source->playOnAwake = false;
        source->loop = false;
    }
}

// The result points at this player's own field, so it is valid only while the player lives.
const AudioClipPtr* SoundPlayer::ClipFor(SoundType type) const {
    switch (type) {
        case SoundType::Win:
            return &Sound_Win;
        case SoundType::Lose:
            return &Sound_Lose;
        case SoundType::CoinCollect:
            return &Sound_CoinCollect;
        case SoundType::BakiakBodyCollect:
            return &Sound_BakiakBodyCollect;
        case SoundType::BakiakBodyRemove:
            return &Sound_BakiakBodyRemove;
        case SoundType::KarungJump:
            return &Sound_KarungJump;
        case SoundType::CorrectAnswer:
            return &Sound_CorrectAnswer;
        case SoundType::WrongAnswer:
            return &Sound_WrongAnswer;
        case SoundType::BotolCorrect:
            return &Sound_BotolCorrect;
        case SoundType::BotolWrong:
            return &Sound_BotolWrong;
    }
    return nullptr;
}

// The sound switch is read at each request: turning it off drops later effects but does not stop
// one already sounding.
void SoundPlayer::PlaySound(SoundType type) {
    // A request before any scene made the shared record is dropped like one with sound off.
    if (!GameData::Main || !GameData::Main->UseSound) return;
    Transform* container = transform()->GetChild(0);
    Transform* next = container ? container->GetChild(0) : nullptr;
    if (!next) return;
    // The first child is taken and moved to the end: sources 1, 2, 3 become 2, 3, 1, so source 1
    // is reused only after 2 and 3.
    next->SetAsLastSibling();
    AudioSource* source = next->GetComponent<AudioSource>();
    if (!source) return;
    if (const AudioClipPtr* clip = ClipFor(type)) source->clip = *clip;
    source->Play();
}
