#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

class RectTransform;

// A viewport onto a taller content that a vertical drag scrolls. The scroll rect's own
// rectangle is the viewport and clips what lies below it (it brings a RectMask); content is a
// child laid out from the viewport's top edge, its anchored y the distance scrolled, held
// between 0 (its top at the viewport's top) and the content's height beyond the viewport's
// (its bottom at the viewport's bottom). The event system hands it a press that moves further
// than a tap may, and that press then clicks nothing. Let go, the content coasts on and slows,
// on real time, so a list scrolls the same while the game's time stands still.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    bool inertia = true;
    // The share of its speed the coasting content keeps after one second.
    float decelerationRate = 0.135f;

    // How far the content can scroll, in the viewport's units; 0 when it fits.
    float scrollRange() const;
    // 1 with the content's top in view, 0 with its bottom in view.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    bool dragging() const { return dragging_; }
    float velocity() const { return velocity_; }

    void OnBeginDrag();
    // The pointer moved by this many screen pixels since the last call.
    void OnDrag(Vector2 screenDelta);
    void OnEndDrag();

    void Awake() override;
    void LateUpdate() override;

private:
    float offset() const;
    void SetOffset(float offset);
    float UnitsPerPixel() const;

    float velocity_ = 0.0f;  // viewport units per second, upward positive
    bool dragging_ = false;
};
