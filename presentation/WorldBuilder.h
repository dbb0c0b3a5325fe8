#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/PrimitiveType.h"

class GameObject;
class MeshRenderer;
class Transform;

// The pieces level templates and characters are built of, in the world as the interface
// builder builds the screen.

// A child object at a place in its parent's space.
GameObject* MakeChild(const std::string& name, Transform* parent, const Vector3& at);
// A primitive shape drawn in one colour on the object.
MeshRenderer* AddMesh(GameObject* object, PrimitiveType shape, const Color& color);
// A cube of the given size drawn in the parent's space; it has no collider.
GameObject* MakeBlock(const std::string& name, Transform* parent, const Vector3& at,
                      const Vector3& size, const Color& color);
