/*
 * Reads and writes go to the ScreenState of the current Engine, so no size or orientation is kept
 * here.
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
    // Swaps only when landscape is entered or left: 1080 by 1920 becomes 1920 by 1080, and
    // repeating the same orientation changes nothing.
    if (IsLandscape(orientation) != IsLandscape(s.orientation)) std::swap(s.width, s.height);
    s.orientation = orientation;
}

void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}
