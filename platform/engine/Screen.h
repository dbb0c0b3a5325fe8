#pragma once

enum class ScreenOrientation { Portrait, LandscapeLeft };

// The screen (the window on the desktop) in pixels, and the orientation the scene asks for.
class Screen {
public:
    static int width();
    static int height();
    static ScreenOrientation orientation();
    // Turning to landscape lays an upright screen on its side, as a phone turns; a screen that
    // is already wider than tall (a wide window) stays as it is. Turning upright again gives
    // back the shape the screen had before it was turned, the player's own.
    static void SetOrientation(ScreenOrientation orientation);
    // Set by the backend when the window changes size.
    static void SetSize(int width, int height);
};

struct ScreenState {
    int width = 360;
    int height = 720;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // The upright shape a landscape screen turns back to; 0 by 0 until it was first turned.
    int uprightWidth = 0;
    int uprightHeight = 0;
};
