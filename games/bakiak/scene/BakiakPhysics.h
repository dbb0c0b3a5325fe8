#pragma once

#include "platform/engine/Vector3.h"
#include "presentation/ScenePhysics.h"

class GameObject;

namespace Tavoro::Bakiak {

// The physics set-up of the Bakiak objects. The line is a kinematic body moved by its own
// code; everything it picks up is a static trigger volume; a counter obstacle is a kinematic
// block that slides ahead of the line while the line pushes it.
void AddRoadBody(GameObject* road, const Vector3& size, const Vector3& center);
void AddLineBody(GameObject* line);
void AddPushedBlockBody(GameObject* block, const Vector3& size, const Vector3& center);

}  // namespace Tavoro::Bakiak
