/*
 * Assembles the sound player in code, with its pool container and a synthesized clip for each
 * effect, and returns the object. If another player already holds SoundPlayer::Main, this new
 * object is the one Awake removes.
 */
#include "core/SoundPlayerObject.h"

#include "core/SoundPlayer.h"
#include "platform/audio/ToneSynth.h"
#include "platform/engine/GameObject.h"

GameObject* BuildSoundPlayerObject() {
    GameObject* object = GameObject::Create("SoundPlayer");
    // Made before the player is added, so that its Awake finds a container as child 0 instead of
    // logging and making one.
    GameObject::Create("Pool", object->transform());
    auto* player = object->AddComponent<SoundPlayer>();
    // Short synthesized effects: rising for good news, falling for bad.
    player->Sound_Win = ToneSynth::Sweep("Win", 520, 1040, 0.6f);
    // Clips may be set after the component is added, because Awake builds only the sources and
    // PlaySound looks up the clip at each request.
    player->Sound_Lose = ToneSynth::Sweep("Lose", 440, 180, 0.7f);
    player->Sound_CoinCollect = ToneSynth::Sweep("CoinCollect", 1200, 1800, 0.12f);
    player->Sound_BakiakBodyCollect = ToneSynth::Sweep("BakiakBodyCollect", 600, 900, 0.15f);
    player->Sound_BakiakBodyRemove = ToneSynth::Sweep("BakiakBodyRemove", 500, 250, 0.18f);
    player->Sound_KarungJump = ToneSynth::Sweep("KarungJump", 220, 440, 0.14f);
    player->Sound_CorrectAnswer = ToneSynth::Sweep("CorrectAnswer", 660, 990, 0.3f);
    player->Sound_WrongAnswer = ToneSynth::Sweep("WrongAnswer", 300, 150, 0.35f);
    player->Sound_BotolWrong = ToneSynth::Sweep("BotolWrong", 260, 130, 0.25f);
    player->Sound_BotolCorrect = ToneSynth::Sweep("BotolCorrect", 880, 1320, 0.25f);
    return object;
}
