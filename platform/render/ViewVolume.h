#pragma once

#include <array>

#include "platform/engine/Vector3.h"

// What a camera sees, as six planes facing inward (near, far, and the four sides of its view),
// taken once so that many objects can ask cheaply whether they may show.
class ViewVolume {
public:
    struct Plane {
        Vector3 normal;  // unit, pointing into the view
        float offset = 0.0f;
    };

    explicit ViewVolume(const std::array<Plane, 6>& planes) : planes_(planes) {}

    // Whether any of the ball of this radius about the centre lies inside the view. A ball
    // just outside a corner may count as seen; one that is seen never counts as unseen.
    bool Sees(const Vector3& centre, float radius) const {
        for (const Plane& plane : planes_) {
            if (Vector3::Dot(plane.normal, centre) - plane.offset < -radius) return false;
        }
        return true;
    }

private:
    std::array<Plane, 6> planes_;
};
