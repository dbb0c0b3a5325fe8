#pragma once

// The game's sound effects. The values are fixed: content and callers refer to them by number.
enum class SoundType : int {
    Win = 0,
    Lose = 1,
    CoinCollect = 2,
    BakiakBodyCollect = 3,
    BakiakBodyRemove = 4,
    KarungJump = 5,
    CorrectAnswer = 6,
    WrongAnswer = 7,
    BotolCorrect = 8,
    BotolWrong = 9,
};
