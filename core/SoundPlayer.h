#pragma once

#include "core/SoundType.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioSource;

// Plays the one-shot sound effects through a fixed pool of sources, made once and kept for the
// whole run. The pool is a strict rotation: each request takes the source idle longest, so at
// most PoolCount effects sound together and a new one cuts off the oldest. Requests made while
// the sound switch is off are dropped.
class SoundPlayer : public Component {
public:
    AudioClipPtr Sound_Win;
    AudioClipPtr Sound_Lose;
    AudioClipPtr Sound_CoinCollect;
    AudioClipPtr Sound_BakiakBodyCollect;
    AudioClipPtr Sound_BakiakBodyRemove;
    AudioClipPtr Sound_KarungJump;
    AudioClipPtr Sound_CorrectAnswer;
    AudioClipPtr Sound_WrongAnswer;
    AudioClipPtr Sound_BotolWrong;
    AudioClipPtr Sound_BotolCorrect;
    int PoolCount = 25;

    // The first player made in the run; a later one removes its own object on creation.
    static inline Ref<SoundPlayer> Main;

    static void Play(SoundType type);
    void PlaySound(SoundType type);

    void Awake() override;

private:
    void BuildPool();
    Transform* PoolContainer();
    // The clip for a type, or nullptr for a value outside the enumeration.
    const AudioClipPtr* ClipFor(SoundType type) const;
};
