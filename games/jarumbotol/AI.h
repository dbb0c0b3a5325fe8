#pragma once

#include "games/jarumbotol/Character.h"

namespace Tavoro::JarumBotol {

// A computer opponent's lane. It counts the passes of its swing through a drop window around
// the middle and drops on the first frame of a chosen pass: the 3rd or 4th at first, then the
// 4th or 5th after each drop. The window is narrow (a likely hit) four times in ten, otherwise
// of a random width that mostly misses.
class AI : public Character {
public:
    void Awake() override;
    void Update() override;

protected:
    // Half-width of the drop window in swing positions: the window is -TargetDropTime < s <
    // TargetDropTime.
    float TargetDropTime = 0.1f;
    int TargetSkipCount = 2;
    int SkipCount = 0;
    // The swing is inside the window and this pass has been counted.
    bool Skipping = false;

private:
    static float DrawDropWindow();
    void CountPass();
};

}  // namespace Tavoro::JarumBotol
