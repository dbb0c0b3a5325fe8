#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

// A short jolt: on a kick the object jumps up from where it rests and settles back, on game
// time. A kick during a jolt starts it again.
class Bump : public Component {
public:
    float Height = 0.15f;
    float Duration = 0.25f;

    void Update() override;
    void Kick();

private:
    // Where the object rests, taken at the first kick.
    Vector3 rest_;
    bool hasRest_ = false;
    float age_ = -1.0f;  // negative while at rest
};
