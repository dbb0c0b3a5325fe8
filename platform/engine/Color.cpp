/*
 * Holds t to [0, 1] before blending, so Lerp cannot overshoot.
 */
#include "platform/engine/Color.h"

#include "platform/engine/Mathf.h"

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}
