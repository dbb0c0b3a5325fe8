#pragma once

// A window's place on the desktop in the desktop's units, counted from the top-left.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};

// The window given the size it turns to with its top-left corner kept, as the desktop turns a
// window, then kept inside area (the part of the display a window may use): shrunk with its
// shape kept where it is larger than area, and moved the least that lays it wholly inside, so a
// tall window turned on its side never runs off the display's edge.
WindowRect TurnedWithin(const WindowRect& window, int width, int height, const WindowRect& area);
