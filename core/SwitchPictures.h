#pragma once

class Transform;

// An on-screen switch shows its child 0 exactly when the flag is on and its child 1 exactly
// when it is off, so one of the two pictures is always visible.
void ShowSwitchPictures(Transform* toggle, bool on);
