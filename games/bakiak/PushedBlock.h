#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BoxCollider;

namespace Tavoro::Bakiak {

// How a counter obstacle gives way to the line: once the line has met it head-on, the block
// slides ahead of the line's front every frame, staying just inside it, so the contact (and with
// it the push) lasts until the block is used up or the line stops. A line that touches it from
// the side does not move it. The block is a kinematic body: nothing else moves it, and it never
// rides over or under the line.
class PushedBlock : public Component {
public:
    // How deep the line stays inside the block, enough for the contact to hold from step to step.
    float Overlap = 0.05f;

    // Whether the pusher's box meets the block's with its front, rather than brushing its side:
    // the two overlap less along the road than across it. Both boxes stand unrotated.
    static bool MeetsHeadOn(const BoxCollider& pusher, const BoxCollider& block);
    // The block's extent across the road in world x, for a line that must keep to its side.
    static void SpanAcross(const BoxCollider& block, float& left, float& right);
    // The block's extent along the road in world z.
    static void SpanAlong(const BoxCollider& block, float& back, float& front);

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void LateUpdate() override;

private:
    Ref<BoxCollider> Pusher;
};

}  // namespace Tavoro::Bakiak
