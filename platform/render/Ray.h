#pragma once

#include "platform/engine/Vector3.h"

// A half-line from origin along direction, which is kept unit length so that GetPoint takes a
// distance in world units.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
