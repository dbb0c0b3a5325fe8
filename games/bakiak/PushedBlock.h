#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BoxCollider;

namespace Tavoro::Bakiak {

// How a counter obstacle gives way to the line: while the line touches it, the block slides
// ahead of the line's front every frame, staying just inside it, so the contact (and with it
// the push) lasts until the block is used up or the line stops. The block is a kinematic body:
// nothing else moves it, and it never rides over or under the line.
class PushedBlock : public Component {
public:
    // How deep the line stays inside the block, enough for the contact to hold from step to step.
    float Overlap = 0.05f;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void LateUpdate() override;

private:
    Ref<BoxCollider> Pusher;
};

}  // namespace Tavoro::Bakiak
