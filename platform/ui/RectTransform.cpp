#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {

ObjectHandle HandleOf(const Transform* t) {
    return t ? t->Handle() : ObjectHandle{};
}

// Exact, unlike Vector2's ==: a setter given a value a hair apart still applies it.
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

RectTransform* RectTransform::Require(GameObject& object) {
    RectTransform* existing = object.GetComponent<RectTransform>();
    return existing ? existing : object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // A template's root is laid out by its recipe and then put under its parent unmoved; like
    // every element not moved since layout placed it, it keeps its anchored position there.
    const Vector3 local = transform()->localPosition();
    // The parent is left out of this test, unlike in anchoredPosition: an element put under a new
    // parent with its local position kept still counts as unmoved.
    if (local.x == placedAt_.x && local.y == placedAt_.y) PlaceAt(anchoredPosition_);
    // Children placed before this rectangle existed measured their anchors against nothing.
    Relayout([] {}, false);
}

// Setting what is already set moves nothing, so it lays nothing out again: interface code may
// set its sizes every frame without walking the elements below.
void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (Same(anchor, anchorMin_)) return;
    Relayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (Same(anchor, anchorMax_)) return;
    Relayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    if (Same(anchorMin, anchorMin_) && Same(anchorMax, anchorMax_)) return;
    Relayout([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (Same(pivot, pivot_)) return;
    Relayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (Same(sizeDelta, sizeDelta_)) return;
    Relayout([&] { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::anchoredPosition() const {
    const Transform* t = transform();
    const Vector3 local = t->localPosition();
    // Exact float comparison on purpose: the question is whether anything wrote the Transform
    // since layout did.
    const bool unmoved =
        local.x == placedAt_.x && local.y == placedAt_.y && HandleOf(t->parent()) == placedUnder_;
    // For a moved element: under a parent 200 wide with a centred pivot, anchors at 1 put the
    // reference at x 100, so a local x of 90 reads back as -10.
    return unmoved ? anchoredPosition_ : local.xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 anchoredPosition) {
    PlaceAt(anchoredPosition);
}

Rect RectTransform::rect() const {
    return CurrentLayout().rect;
}

const RectTransform::Layout& RectTransform::CurrentLayout() const {
    const std::uint64_t structureVersion = World::Current().structureVersion();
    if (layout_.layoutVersion == layoutVersion_ && layout_.structureVersion == structureVersion) {
        return layout_;
    }
    const Transform* parent = transform()->parent();
    const RectTransform* parentRect =
        parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    const Rect inParent = parentRect ? parentRect->rect() : Rect();
    const Vector2 size = Vector2::Scale(inParent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    layout_ = {layoutVersion_, structureVersion,
               Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y), inParent};
    return layout_;
}

Rect RectTransform::ScreenRect() const {
    const Rect local = rect();
    const Vector2 corners[] = {local.min(), Vector2(local.xMax(), local.yMin()), local.max(),
                               Vector2(local.xMin(), local.yMax())};
    const Transform* t = transform();
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector2& corner : corners) {
        // Under rotation any corner may be the outermost, so all four are measured: a square of
        // 100 turned by 45 degrees has bounds of about 141.
        const Vector2 p = t->TransformPoint(Vector3(corner)).xy();
        low = Vector2(Mathf::Min(low.x, p.x), Mathf::Min(low.y, p.y));
        high = Vector2(Mathf::Max(high.x, p.x), Mathf::Max(high.y, p.y));
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    // Undoing a zero scale would map every screen point onto the pivot.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector3 local =
        t->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, t->position().z));
    return rect().Contains(local.xy());
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The pivot picks the point between the anchors: 0.25 and 0.75 with pivot 0 give 0.25, which
    // in a parent 400 wide with a centred pivot is x -100.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::PlaceAt(Vector2 anchoredPosition) {
    Transform* t = transform();
    const Vector2 local = AnchorReference() + anchoredPosition;
    t->SetLocalPosition(Vector3(local.x, local.y, t->localPosition().z));
    anchoredPosition_ = anchoredPosition;
    // Must hold exactly the x and y just written, or anchoredPosition would take the element for
    // one moved by game code.
    placedAt_ = local;
    placedUnder_ = HandleOf(t->parent());
}

void RectTransform::Relayout(const std::function<void()>& change, bool includeSelf) {
    std::vector<SavedPosition> saved;
    SaveSubtree(saved, includeSelf);
    change();
    ++layoutVersion_;
    for (const SavedPosition& s : saved) s.rect->PlaceAt(s.anchoredPosition);
}

void RectTransform::SaveSubtree(std::vector<SavedPosition>& out, bool includeSelf) {
    if (includeSelf) out.push_back({this, anchoredPosition()});
    // Below an object without a rectangle, anchors measure against nothing, so no change up
    // here reaches them.
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        RectTransform* child = t->GetChild(i)->gameObject()->GetComponent<RectTransform>();
        if (child) child->SaveSubtree(out, true);
    }
}

void RectTransform::FitToScreen(Vector2 screenSize, float scaleFactor) {
    Transform* t = transform();
    // At 1080 by 2160 pixels and a factor of 3 the canvas is 360 by 720 units. The factor must not
    // be zero.
    const Vector2 canvasSize = screenSize / scaleFactor;
    const Vector3 center(screenSize.x * 0.5f, screenSize.y * 0.5f, t->position().z);
    const Vector3 scale(scaleFactor, scaleFactor, scaleFactor);
    const bool fitted = anchorMin_ == Vector2::zero() && anchorMax_ == Vector2::zero() &&
                        pivot_ == Vector2(0.5f, 0.5f) && sizeDelta_ == canvasSize &&
                        t->position() == center && t->localScale() == scale;
    // Saves rewriting the whole subtree when neither the screen nor the factor has changed.
    if (fitted) return;
    // The canvas itself is left out of the placing, which would put it back at its old anchored
    // position and undo the centring.
    Relayout(
        [&] {
            // Equal anchors take any parent out of the size, so the rectangle is exactly
            // canvasSize.
            anchorMin_ = anchorMax_ = Vector2::zero();
            pivot_ = Vector2(0.5f, 0.5f);
            sizeDelta_ = canvasSize;
            t->SetPosition(center);
            t->SetLocalScale(scale);
        },
        false);
}
