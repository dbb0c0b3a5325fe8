/*
 * Moves a block ahead of the line by comparing box extents in world space. The start of a contact
 * decides once whether the hit was head-on and stores the pusher; LateUpdate then moves the block
 * by that ref until the end of the contact clears it. A side touch stores nothing, so the block
 * stays put for that whole contact.
 */
#include "games/bakiak/PushedBlock.h"

#include <algorithm>
#include <cmath>

#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"

namespace Tavoro::Bakiak {

namespace {

// Where an unrotated box reaches along one world axis: axis 0 is x, 2 is z.
void Span(const BoxCollider& box, int axis, float& low, float& high) {
    const Vector3 scale = box.transform()->lossyScale();
    const Vector3 middle = box.transform()->position() + Vector3::Scale(box.center(), scale);
    const Vector3 half = Vector3::Scale(box.size(), scale) * 0.5f;
    const float m = axis == 0 ? middle.x : middle.z;
    // The absolute value keeps low below high even when a scale is negative.
    const float h = std::fabs(axis == 0 ? half.x : half.z);
    low = m - h;
    high = m + h;
}

float OverlapAlong(const BoxCollider& a, const BoxCollider& b, int axis) {
    float aLow, aHigh, bLow, bHigh;
    Span(a, axis, aLow, aHigh);
    Span(b, axis, bLow, bHigh);
    return std::min(aHigh, bHigh) - std::max(aLow, bLow);
}

}  // namespace

bool PushedBlock::MeetsHeadOn(const BoxCollider& pusher, const BoxCollider& block) {
    float blockBack, blockFront, pusherBack, pusherFront;
    Span(block, 2, blockBack, blockFront);
    Span(pusher, 2, pusherBack, pusherFront);
    // The pusher's front must be at the block's back, not already past the block's middle.
    if (pusherFront > (blockBack + blockFront) / 2.0f) return false;
    // An overlap of 0.1 along the road and 0.8 across it counts as head-on; 0.6 along and 0.05
    // across is a brush.
    return OverlapAlong(pusher, block, 2) <= OverlapAlong(pusher, block, 0);
}

void PushedBlock::SpanAcross(const BoxCollider& block, float& left, float& right) {
    Span(block, 0, left, right);
}

void PushedBlock::SpanAlong(const BoxCollider& block, float& back, float& front) {
    Span(block, 2, back, front);
}

void PushedBlock::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject->GetComponent<Player>()) return;
    auto* pusher = dynamic_cast<BoxCollider*>(collision.collider);
    const BoxCollider* own = GetComponent<BoxCollider>();
    if (pusher && own && MeetsHeadOn(*pusher, *own)) Pusher = pusher;
}

void PushedBlock::OnCollisionExit(const Collision& collision) {
    if (Pusher && collision.collider == Pusher.Get()) Pusher = nullptr;
}

void PushedBlock::LateUpdate() {
    const BoxCollider* own = GetComponent<BoxCollider>();
    if (!Pusher || !own) return;
    float pusherBack, pusherFront, ownBack, ownFront;
    SpanAlong(*Pusher, pusherBack, pusherFront);
    SpanAlong(*own, ownBack, ownFront);
    // With the line's front at 10.2 and the block's back at 10, gap is 0.15 and the line stays
    // 0.05 inside. A negative gap is left alone, so the block is never pulled back.
    const float gap = pusherFront - Overlap - ownBack;
    if (gap <= 0.0f) return;
    Vector3 position = transform()->position();
    position.z += gap;
    transform()->SetPosition(position);
}

}  // namespace Tavoro::Bakiak
