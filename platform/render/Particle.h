#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

// One live particle, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;  // world units per second
    Color startColor;  // as born
    Color color;       // as drawn now
    float size = 1.0f;
    float age = 0.0f;  // seconds since birth
    float lifetime = 1.0f;
};
