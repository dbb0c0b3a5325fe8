#pragma once

#include "platform/engine/Component.h"

// A roadside spectator: when it starts it picks one of four idle or dance animations, dresses
// in a random skin of the scene's catalogue and turns to face across the road.
class Stranger : public Component {
public:
    bool Dance = false;

    void Start() override;

    // The animation state for a draw r in [0, 1].
    static const char* StateFor(float r, bool dance);

private:
    void WearRandomSkin();
};
