#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

class Transform;

// Clips what lies below its object to its rectangle: graphics are drawn only inside it and take
// the pointer only there, so a list scrolled under a window's edge neither shows nor takes
// presses outside it. Masks nest: an element below two masks shows where both overlap.
class RectMask : public Component {
public:
    // The screen area an element is clipped to: the overlap of every enabled mask on active
    // objects at or above it, or nullopt when no mask clips it.
    static std::optional<Rect> ClipFor(const Transform* element);
};
