/*
 * Each object here gets a solid box; the two that move also get a kinematic body without gravity,
 * so contacts and falling never shift them.
 */
#include "games/bakiak/scene/BakiakPhysics.h"

#include "games/bakiak/PushedBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace Tavoro::Bakiak {

void AddRoadBody(GameObject* road, const Vector3& size, const Vector3& center) {
    AddSolidBox(road, size, center);
}

void AddLineBody(GameObject* line) {
    // Centred half a unit forward, the unit box spans z 0 to 1, ahead of the line's origin.
    AddSolidBox(line, Vector3::one(), {0.0f, 0.0f, 0.5f});
    auto* body = line->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

void AddPushedBlockBody(GameObject* block, const Vector3& size, const Vector3& center) {
    AddSolidBox(block, size, center);
    auto* body = block->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    block->AddComponent<PushedBlock>();
}

}  // namespace Tavoro::Bakiak
