#pragma once

#include "platform/engine/Component.h"

// Background music that follows the sound switch. Muting keeps the music running underneath,
// so it comes back where it has got to.
class Backsound : public Component {
public:
    void Start() override;
    void ToggleSound(bool on);
};
