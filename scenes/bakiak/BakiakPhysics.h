#pragma once

#include "platform/engine/Vector3.h"

class GameObject;

namespace Tavoro::Bakiak {

// The physics layer the road pieces sit on.
inline constexpr const char* kRoadsLayerName = "Roads";

// The physics set-up of the Bakiak objects. The line is a kinematic body moved by its own
// code; everything it picks up is a static trigger volume; a counter obstacle is a kinematic
// block that slides ahead of the line while the line pushes it.
// The index of the "Roads" layer, named on first use.
int RoadsLayer();
void AddRoadBody(GameObject* road, const Vector3& size, const Vector3& center);
void AddTriggerBox(GameObject* object, const Vector3& size, const Vector3& center);
void AddTriggerSphere(GameObject* object, float radius, const Vector3& center);
void AddLineBody(GameObject* line);
void AddPushedBlockBody(GameObject* block, const Vector3& size, const Vector3& center);

}  // namespace Tavoro::Bakiak
