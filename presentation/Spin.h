#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

// Turns an object steadily about the vertical axis and bobs it up and down, on game time: a
// coin waiting on the road catches the eye this way.
class Spin : public Component {
public:
    float DegreesPerSecond = 180.0f;
    float BobHeight = 0.12f;
    float BobsPerSecond = 1.2f;

    void Start() override;
    void Update() override;

private:
    Vector3 rest_;
    float time_ = 0.0f;
};
