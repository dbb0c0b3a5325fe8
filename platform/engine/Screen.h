#pragma once

enum class ScreenOrientation { Portrait, LandscapeLeft };

// The screen (the window on the desktop) in pixels, and the orientation the scene asks for.
class Screen {
public:
    static int width();
    static int height();
    static ScreenOrientation orientation();
    // Turning between portrait and landscape swaps width and height, as a phone does.
    static void SetOrientation(ScreenOrientation orientation);
    // Set by the backend when the window changes size.
    static void SetSize(int width, int height);
};

struct ScreenState {
    int width = 360;
    int height = 720;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};
