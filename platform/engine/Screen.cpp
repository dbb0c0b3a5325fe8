/*
 * Keeps the screen's size and orientation in the engine's ScreenState, changing the size on a turn
 * only as far as the shape requires.
 */
#include "platform/engine/Screen.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace {
ScreenState& State() {
    return Engine::Current().screen();
}

bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
ScreenOrientation Screen::orientation() {
    return State().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    ScreenState& s = State();
    const bool turning = IsLandscape(orientation) != IsLandscape(s.orientation);
    s.orientation = orientation;
    // Asking again for the current orientation must not overwrite the saved upright shape.
    if (!turning) return;
    if (IsLandscape(orientation)) {
        s.uprightWidth = s.width;
        s.uprightHeight = s.height;
        // 360 by 720 becomes 720 by 360; 1280 by 720 stays.
        if (s.height > s.width) std::swap(s.width, s.height);
    } else if (s.uprightWidth > 0 && s.uprightHeight > 0) {
        s.width = s.uprightWidth;
        s.height = s.uprightHeight;
    } else if (s.width > s.height) {
        // With no upright shape saved, a wide screen is simply swapped.
        std::swap(s.width, s.height);
    }
}

void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}
