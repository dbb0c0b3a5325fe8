#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace {

// How quickly the measured speed follows the latest movement: a share per frame, so one odd
// frame does not fling the list.
constexpr float kVelocitySmoothing = 0.5f;
// Below this (viewport units per second) the content has stopped.
constexpr float kRestingSpeed = 1.0f;

}  // namespace

float ScrollRect::scrollRange() const {
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (!content || !viewport) return 0.0f;
    return Mathf::Max(content->rect().height - viewport->rect().height, 0.0f);
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = scrollRange();
    return range > 0.0f ? 1.0f - offset() / range : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    velocity_ = 0.0f;
    SetOffset((1.0f - Mathf::Clamp01(position)) * scrollRange());
}

void ScrollRect::OnBeginDrag() {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ScrollRect::OnDrag(Vector2 screenDelta) {
    if (!dragging_) return;
    const float moved = screenDelta.y * UnitsPerPixel();
    SetOffset(offset() + moved);
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) velocity_ = Mathf::Lerp(velocity_, moved / dt, kVelocitySmoothing);
}

void ScrollRect::OnEndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = 0.0f;
}

void ScrollRect::Awake() {
    RectTransform::Require(*gameObject());
    if (!GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    if (!dragging_ && velocity_ != 0.0f) {
        const float dt = Time::unscaledDeltaTime();
        SetOffset(offset() + velocity_ * dt);
        velocity_ *= std::pow(decelerationRate, dt);
        if (Mathf::Abs(velocity_) < kRestingSpeed) velocity_ = 0.0f;
    }
    // The content may have grown or shrunk since the last frame.
    SetOffset(offset());
}

float ScrollRect::offset() const {
    return content ? content->anchoredPosition().y : 0.0f;
}

void ScrollRect::SetOffset(float offset) {
    if (!content) return;
    const float range = scrollRange();
    const float held = Mathf::Clamp(offset, 0.0f, range);
    // At either end the content stops rather than pushing on against the edge.
    if (held != offset) velocity_ = 0.0f;
    const Vector2 at = content->anchoredPosition();
    if (at.y != held) content->SetAnchoredPosition(Vector2(at.x, held));
}

float ScrollRect::UnitsPerPixel() const {
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (!viewport) return 1.0f;
    const float pixels = viewport->ScreenRect().height;
    return pixels > 0.0f ? viewport->rect().height / pixels : 1.0f;
}
