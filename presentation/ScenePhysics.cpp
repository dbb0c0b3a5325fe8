/*
 * Supplies the runners' road layer and adds colliders to objects. RoadsLayer reuses the layer once
 * it is named, so repeated calls agree; the trigger box is a solid box switched to a trigger.
 */
#include "presentation/ScenePhysics.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"

namespace {

// The layer the runners name "Roads" when no scene has named it yet.
constexpr int kPreferredRoadsLayer = 8;

}  // namespace

int RoadsLayer() {
    if (const int named = LayerMask::NameToLayer(kRoadsLayerName); named >= 0) return named;
    // Starts at 8 and takes the first unnamed layer that accepts the name: with 8 taken and 9
    // free, the answer is 9.
    for (int layer = kPreferredRoadsLayer; layer < LayerMask::kLayerCount; ++layer) {
        if (LayerMask::LayerToName(layer).empty() &&
            LayerMask::SetLayerName(layer, kRoadsLayerName)) {
            return layer;
        }
    }
    // With no layer left to name, road pieces share layer 0.
    return 0;
}

BoxCollider* AddSolidBox(GameObject* object, const Vector3& size, const Vector3& center,
                         const PhysicsMaterial& material) {
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetMaterial(material);
    return box;
}

void AddTriggerBox(GameObject* object, const Vector3& size, const Vector3& center) {
    AddSolidBox(object, size, center)->SetIsTrigger(true);
}

void AddTriggerSphere(GameObject* object, float radius, const Vector3& center) {
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetCenter(center);
    sphere->SetIsTrigger(true);
}
