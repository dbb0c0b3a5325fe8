#include "games/bakiak/PushedBlock.h"

#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"

namespace Tavoro::Bakiak {

namespace {

// The world z of a box's face toward +z (front) or -z (back), for an unrotated box.
float FaceZ(const BoxCollider& box, float side) {
    const float scale = box.transform()->lossyScale().z;
    return box.transform()->position().z + (box.center().z + side * box.size().z / 2.0f) * scale;
}

}  // namespace

void PushedBlock::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject->GetComponent<Player>()) return;
    Pusher = dynamic_cast<BoxCollider*>(collision.collider);
}

void PushedBlock::OnCollisionExit(const Collision& collision) {
    if (Pusher && collision.collider == Pusher.Get()) Pusher = nullptr;
}

void PushedBlock::LateUpdate() {
    const BoxCollider* own = GetComponent<BoxCollider>();
    if (!Pusher || !own) return;
    const float gap = FaceZ(*Pusher, 1.0f) - Overlap - FaceZ(*own, -1.0f);
    if (gap <= 0.0f) return;
    Vector3 position = transform()->position();
    position.z += gap;
    transform()->SetPosition(position);
}

}  // namespace Tavoro::Bakiak
