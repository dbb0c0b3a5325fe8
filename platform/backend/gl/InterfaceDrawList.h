#pragma once

#include <vector>

#include "platform/backend/gl/UiDraw.h"

class Graphic;
class Image;
class Text;

// What the interface shows this frame, in draw order: first the labels that stand in the world
// (a counter block's number), as text at their place on screen, then every root canvas in turn,
// each graphic's image or label over its screen rectangle. A button held down darkens what it
// shows, so the player sees the press.
class InterfaceDrawList {
public:
    static constexpr float kPressedShade = 0.75f;
    // The pixel size every label standing in the world is rendered at, whatever its font size
    // and distance; the drawing scales it.
    static constexpr int kWorldLabelPixels = 64;

    // Appends the current interface to out.
    static void Collect(std::vector<UiDraw>& out);
    // Appends one graphic; an image or label that would show nothing adds nothing.
    static void Add(const Graphic& graphic, std::vector<UiDraw>& out);

private:
    static Color ShownColor(const Graphic& graphic);
    static void AddImage(const Image& image, const Color& color, std::vector<UiDraw>& out);
    static void AddText(const Text& text, const Color& color, std::vector<UiDraw>& out);
    static void CollectWorldLabels(std::vector<UiDraw>& out);
};
