#pragma once

#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsMaterial.h"

class BoxCollider;
class GameObject;

// The physics layer the runners' road pieces sit on, for their ground probes.
inline constexpr const char* kRoadsLayerName = "Roads";

// The index of the "Roads" layer, named on first use.
int RoadsLayer();

// A solid box on the object, of the given size around center in the object's own space.
BoxCollider* AddSolidBox(GameObject* object, const Vector3& size, const Vector3& center,
                         const PhysicsMaterial& material = {});
// Volumes that report what passes through them and stop nothing.
void AddTriggerBox(GameObject* object, const Vector3& size, const Vector3& center);
void AddTriggerSphere(GameObject* object, float radius, const Vector3& center);
