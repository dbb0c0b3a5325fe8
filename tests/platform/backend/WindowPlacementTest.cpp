/*
 * Checks the arithmetic that places a window when its size is turned, using plain rectangles and
 * no window system. TurnedWithin takes the present window, the wanted size and the usable area. It
 * keeps the corner where the new size fits, moves the window back from the right or bottom edge
 * where it does not, and shrinks a window too large for the area.
 */
#include <gtest/gtest.h>

#include "platform/backend/WindowPlacement.h"

namespace {

// A window turned for a landscape scene and back, on a 1280 x 1024 display.
TEST(WindowPlacementTest, ATurnedWindowStaysWhollyOnTheDisplay) {
    const WindowRect display{0, 0, 1280, 1024};
    struct Case {
        const char* what;
        WindowRect window;
        int width, height;
        WindowRect expected;
    };
    // In the first case 490 + 900 passes the right edge, so x becomes 1280 - 900 = 380. In the
    // fourth y becomes 1024 - 900 = 124. In the fifth both sides shrink by 1280 / 1600 = 0.8,
    // giving 1280 x 320.
    const Case cases[] = {
        {"a tall window turned on its side moves in from the right edge",
         {490, 62, 300, 900},
         900,
         300,
         {380, 62, 900, 300}},
        {"and turned back it stands where it was turned",
         {380, 62, 900, 300},
         300,
         900,
         {380, 62, 300, 900}},
        {"a window that fits turned stays at its corner",
         {437, 107, 405, 810},
         810,
         405,
         {437, 107, 810, 405}},
        {"a wide window low down turned upright moves up",
         {100, 700, 900, 300},
         300,
         900,
         {100, 124, 300, 900}},
        {"a window larger than the display shrinks with its shape",
         {0, 0, 400, 1600},
         1600,
         400,
         {0, 0, 1280, 320}},
        {"a window that keeps its shape stays put",
         {200, 100, 800, 500},
         800,
         500,
         {200, 100, 800, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRect turned = TurnedWithin(c.window, c.width, c.height, display);
        EXPECT_EQ(turned.x, c.expected.x);
        EXPECT_EQ(turned.y, c.expected.y);
        EXPECT_EQ(turned.width, c.expected.width);
        EXPECT_EQ(turned.height, c.expected.height);
    }
}

// A display that starts right of another, with a desktop bar along its top.
TEST(WindowPlacementTest, TheUsableAreaIsWhereverTheDisplayIs) {
    const WindowRect usable{1920, 40, 1280, 984};
    // The right edge lies at 1920 + 1280 = 3200, so x becomes 3200 - 900 = 2300.
    const WindowRect turned = TurnedWithin({2900, 40, 300, 900}, 900, 300, usable);
    EXPECT_EQ(turned.x, 2300);
    EXPECT_EQ(turned.y, 40);
    const WindowRect unknown = TurnedWithin({1200, 20, 300, 900}, 900, 300, {});
    EXPECT_EQ(unknown.x, 1200) << "with no area known, the window keeps its corner";
    EXPECT_EQ(unknown.width, 900);
}

}  // namespace
