#pragma once

#include <vector>

#include "platform/engine/Vector2.h"

class Button;
class Graphic;

// The pointer's way into the interface. From the first canvas or button on, once per engine, it
// runs right after each frame's pointer snapshot and before the components: root canvases follow
// the screen, then a press picks the button under the pointer and a release over that same
// button clicks it. A press inside a scroll rect that moves further than DragThreshold from
// where it went down becomes that scroll rect's drag instead, and clicks nothing. Graphics
// clipped by a RectMask take the pointer only inside it. Its queries read the interface as it
// stands, so they may be asked any time.
class EventSystem {
public:
    // The drag threshold as a share of the screen's shorter side: about ten pixels on a phone
    // held upright, more than a finger wobbles during a tap.
    static constexpr float kDragThresholdShare = 0.025f;

    // Whether a graphic that takes pointer hits lies under the pointer: an active, enabled one
    // with raycastTarget on, below a live canvas.
    static bool IsPointerOverGameObject();
    static bool IsPointerOverGameObject(Vector2 screenPoint);
    // Every such graphic containing the point, topmost first; what draws later is on top.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The button a press at the point would go to, interactable or not, or nullptr when the
    // topmost graphic there belongs to no live button.
    static Button* ButtonAt(Vector2 screenPoint);
    // The button the pointer went down on, until the pointer goes up; nullptr otherwise.
    static Button* pressedButton();
    // In screen pixels.
    static float DragThreshold();

    // Registers the per-frame pass with the current engine, once; the engine's shutdown
    // forgets it, so the next engine starts clean.
    static void EnsureRunning();

private:
    static void RunAfterInput();
    static void HandlePointer();
    static void FollowDrag(Vector2 point);
};
