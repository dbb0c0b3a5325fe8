/*
 * Sets up the physics of Bakiak objects by adding colliders, and for moving bodies a Rigidbody, to
 * game objects the caller already has. The box functions go through one helper and differ in
 * whether the box is a trigger and whether a kinematic body joins it. Each call adds fresh
 * components without looking for old ones, so an object should pass through its function once.
 */
#include "scenes/bakiak/BakiakPhysics.h"

#include "games/bakiak/PushedBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Tavoro::Bakiak {

namespace {

BoxCollider* AddBox(GameObject* object, const Vector3& size, const Vector3& center) {
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

// The layer the runners name "Roads" when no scene has named it yet.
constexpr int kPreferredRoadsLayer = 8;

}  // namespace

int RoadsLayer() {
    // A layer that already bears the name wins, so after the first successful naming later calls
    // end here with the same index.
    if (const int named = LayerMask::NameToLayer(kRoadsLayerName); named >= 0) return named;
    for (int layer = kPreferredRoadsLayer; layer < LayerMask::kLayerCount; ++layer) {
        // Slots below 8 are not claimed. If 8 has another name and 9 is empty, 9 gets the name and
        // is returned.
        if (LayerMask::LayerToName(layer).empty() &&
            LayerMask::SetLayerName(layer, kRoadsLayerName)) {
            return layer;
        }
    }
    // With no free slot the road falls back to layer 0, which keeps its own name, so the next call
    // searches again.
    return 0;
}

void AddRoadBody(GameObject* road, const Vector3& size, const Vector3& center) {
    AddBox(road, size, center);
}

void AddTriggerBox(GameObject* object, const Vector3& size, const Vector3& center) {
    AddBox(object, size, center)->SetIsTrigger(true);
}

void AddTriggerSphere(GameObject* object, float radius, const Vector3& center) {
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetCenter(center);
    sphere->SetIsTrigger(true);
}

void AddLineBody(GameObject* line) {
    // The unit cube is shifted by half its length, so it spans z from 0 to 1. Scaling the line
    // along z then stretches it forward from its origin.
    AddBox(line, Vector3::one(), {0.0f, 0.0f, 0.5f});
    auto* body = line->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

void AddPushedBlockBody(GameObject* block, const Vector3& size, const Vector3& center) {
    AddBox(block, size, center);
    auto* body = block->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    block->AddComponent<PushedBlock>();
}

}  // namespace Tavoro::Bakiak
