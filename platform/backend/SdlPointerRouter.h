#pragma once

#include "platform/engine/Vector2.h"

class InputState;
class SdlOverlays;

// Turns the window's pointer (the mouse's left button, or a finger, which the window reports
// as that button) into the engine's primary pointer. The window counts from its top-left
// corner in window units; the engine wants screen pixels from the bottom-left, and on a
// high-density display one window unit spans several pixels. A press on an overlay (an ad or
// the leaderboards) goes to it and never reaches the game, and so do the moves and the release
// that follow it; a press the game took keeps going to the game until it is released, so an ad
// opening under a held finger never leaves the game's pointer stuck down.
class SdlPointerRouter {
public:
    SdlPointerRouter(InputState& input, SdlOverlays& overlays)
        : input_(input), overlays_(overlays) {}

    void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    Vector2 ToScreen(float windowX, float windowY) const;

    void Press(float windowX, float windowY);
    void Move(float windowX, float windowY);
    void Release(float windowX, float windowY);

private:
    enum class Target { None, Game, Overlay };

    InputState& input_;
    SdlOverlays& overlays_;
    Target target_ = Target::None;
    float windowHeight_ = 1.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};
