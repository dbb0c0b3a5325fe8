#pragma once

#include "platform/engine/Component.h"

// Sways a flag's cloth about its pole, as if in a breeze: a slow turn back and forth about the
// vertical axis, on game time. Flags side by side start at different phases.
class FlagWave : public Component {
public:
    float Phase = 0.0f;
    float DegreesEachWay = 14.0f;
    float CyclesPerSecond = 0.6f;

    void Update() override;

private:
    float time_ = 0.0f;
};
