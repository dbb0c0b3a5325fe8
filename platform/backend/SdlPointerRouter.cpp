/*
 * Scales window positions to screen pixels and gives each gesture to one receiver, the game or an
 * overlay. The press picks the receiver, the release clears it, and a release with no press before
 * it reaches neither. Until SetGeometry runs, positions are scaled by 1.
 */
#include "platform/backend/SdlPointerRouter.h"

#include <algorithm>

#include "platform/backend/SdlOverlays.h"
#include "platform/engine/Input.h"

void SdlPointerRouter::SetGeometry(int windowWidth, int windowHeight, int pixelWidth,
                                   int pixelHeight) {
    windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
    scaleX_ =
        static_cast<float>(std::max(pixelWidth, 1)) / static_cast<float>(std::max(windowWidth, 1));
    scaleY_ = static_cast<float>(std::max(pixelHeight, 1)) / windowHeight_;
}

// In a 400x800 window with 800x1600 pixels both scales are 2, so windowY 799 gives 0 and windowY 0
// gives 1598.
Vector2 SdlPointerRouter::ToScreen(float windowX, float windowY) const {
    // Row 0 of the window is its top row of pixels, which is row height - 1 from the bottom.
    return Vector2(windowX * scaleX_, (windowHeight_ - 1.0f - windowY) * scaleY_);
}

void SdlPointerRouter::Press(float windowX, float windowY) {
    const Vector2 point = ToScreen(windowX, windowY);
    // A repeated press goes to the game without asking the overlays, so one gesture is never
    // split.
    if (target_ == Target::Game) {
        input_.QueuePress(point);
        return;
    }
    if (overlays_.Takes(point)) {
        target_ = Target::Overlay;
        overlays_.Press(point);
        return;
    }
    target_ = Target::Game;
    input_.QueuePress(point);
}

void SdlPointerRouter::Move(float windowX, float windowY) {
    const Vector2 point = ToScreen(windowX, windowY);
    const bool hoveringFreely = target_ == Target::None && !overlays_.CoversScreen();
    if (target_ == Target::Game || hoveringFreely) input_.QueueMove(point);
}

void SdlPointerRouter::Release(float windowX, float windowY) {
    const Vector2 point = ToScreen(windowX, windowY);
    if (target_ == Target::Game) input_.QueueRelease(point);
    if (target_ == Target::Overlay) overlays_.Release(point);
    target_ = Target::None;
}
