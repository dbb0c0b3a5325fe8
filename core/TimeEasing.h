#pragma once

// The runners' easing of game time, run once a frame on unscaled time while paused is set:
// the time scale eases toward 0, or, once resuming is set too, back toward 1. Easing back
// ends on a time scale of exactly 1 with both flags clear, at every frame rate.
void EaseTimeScale(bool& paused, bool& resuming);
