#pragma once

#include "platform/engine/Component.h"

// The hub: the player picks a game here. Entering it always brings back normal speed and the
// portrait screen, whatever the last game left behind.
class MainGameManager : public Component {
public:
    void Awake() override;
    // Bound to the hub's buttons, each with the scene index of its game.
    void LoadScene(int SceneIdx);
};
