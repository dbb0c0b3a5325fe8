/*
 * Composes scene objects from small steps: a block is a placed child, scaled to its size, with a
 * cube mesh added.
 */
#include "presentation/WorldBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

GameObject* MakeChild(const std::string& name, Transform* parent, const Vector3& at) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    return object;
}

MeshRenderer* AddMesh(GameObject* object, PrimitiveType shape, const Color& color) {
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->primitive = shape;
    mesh->color = color;
    return mesh;
}

GameObject* MakeBlock(const std::string& name, Transform* parent, const Vector3& at,
                      const Vector3& size, const Color& color) {
    GameObject* block = MakeChild(name, parent, at);
    // The size is carried by the scale alone, which counts on the cube primitive being one unit
    // wide.
    block->transform()->SetLocalScale(size);
    AddMesh(block, PrimitiveType::Cube, color);
    return block;
}
