#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Rect.h"

class GameObject;

// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// Under a canvas the object's Transform says where the element is: its world position is the
// element's pivot in screen pixels (origin bottom-left), and its local position is in the
// parent's units, which are canvas units below the canvas (the canvas's scale is the scale
// factor, so one canvas unit is scaleFactor pixels). The anchors name a point or a box inside the
// parent's rectangle, as fractions of it, and the anchored position is the pivot's offset from
// that anchor point, in the parent's units:
//
//   localPosition.xy = parentSize * (anchorMin + (anchorMax - anchorMin) * pivot - parentPivot)
//                      + anchoredPosition
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//
// Layout writes the local position when the anchored position, an anchor, the pivot or the
// size delta is set, and when the canvas follows a new screen size or scale factor: every
// element below the change keeps its anchored position and moves with its anchors. Game code
// may also move or scale the Transform directly; the anchored position then reads back from
// where the element stands. When the rectangle wakes, an element that nothing moved since it
// was last placed (a template's root put under its parent, a freshly added rectangle at its
// parent's origin) is placed at its anchored position under its parent. Local z, rotation and
// scale are never written by layout.
class RectTransform : public Component {
public:
    // The object's rectangle, added when it has none yet.
    static RectTransform* Require(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    // Both anchors at once, so a box anchor never passes through a half-set state.
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 anchoredPosition);

    // In the element's own units, with the pivot at the origin.
    Rect rect() const;
    // Where the rectangle covers the screen, in pixels, after every scale above and on the
    // element: the bounds of its four corners.
    Rect ScreenRect() const;
    // Tested in the element's own units, so scale and rotation count; an element scaled to
    // nothing on either axis contains no point.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    void Awake() override;

private:
    friend class Canvas;

    struct SavedPosition {
        RectTransform* rect;
        Vector2 anchoredPosition;
    };
    // The rectangle and its parent's, as last worked out. They stay right while no rectangle
    // anywhere changed its anchors, pivot or size and the hierarchy stayed as it was (no new
    // parent, no rectangle added or destroyed): then layoutVersion and structureVersion are
    // still the ones they were worked out at.
    struct Layout {
        std::uint64_t layoutVersion = 0;
        std::uint64_t structureVersion = 0;
        Rect rect;
        Rect parentRect;
    };

    const Layout& CurrentLayout() const;

    // The anchor point in the parent's units: where the pivot stands at anchored position zero.
    Vector2 AnchorReference() const;
    // The parent's rectangle, or an empty one at the origin when the parent is no interface
    // element.
    Rect ParentRect() const { return CurrentLayout().parentRect; }
    void PlaceAt(Vector2 anchoredPosition);
    // Runs a change of anchors, pivot or size, then places this element (when includeSelf) and
    // every element below it again at the anchored position it had before the change.
    void Relayout(const std::function<void()>& change, bool includeSelf = true);
    void SaveSubtree(std::vector<SavedPosition>& out, bool includeSelf);
    // What the canvas sets on its own rectangle: centred on the screen, scaled to pixels.
    void FitToScreen(Vector2 canvasSize, float scaleFactor);

    Vector2 anchorMin_ = Vector2(0.5f, 0.5f);
    Vector2 anchorMax_ = Vector2(0.5f, 0.5f);
    Vector2 pivot_ = Vector2(0.5f, 0.5f);
    Vector2 sizeDelta_ = Vector2(100.0f, 100.0f);
    // The anchored position as last placed, kept exact while the Transform still stands where
    // layout put it (same local x and y, same parent).
    Vector2 anchoredPosition_ = Vector2::zero();
    Vector2 placedAt_ = Vector2::zero();
    ObjectHandle placedUnder_;
    mutable Layout layout_;
    // Rises with every change of any rectangle's anchors, pivot or size; 0 is never current.
    static inline std::uint64_t layoutVersion_ = 1;
};
