/*
 * Runs a recipe and places its root inside one lifecycle batch; the Instantiate overloads differ
 * only in the placement they pass.
 */
#include "platform/engine/Template.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/internal/WorldRunner.h"

GameObject* Template::Build(const std::function<void(Transform*)>& place) const {
    if (!recipe_) {
        Log::Error("cannot instantiate an empty template");
        return nullptr;
    }
    WorldRunner& world = WorldRunner::Current();
    world.BeginBatch();
    GameObject* root = recipe_();
    // A recipe may return null: placement is skipped, but the batch is still closed.
    if (root) place(root->transform());
    world.EndBatch();
    return root;
}

GameObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return tmpl.Build([&](Transform* t) {
        // Parented first, since keeping local values would turn a pose set earlier into one
        // relative to the parent.
        if (parent) t->SetParent(parent, false);
        t->SetPositionAndRotation(position, rotation);
    });
}

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
    return tmpl.Build([&](Transform* t) {
        if (parent) t->SetParent(parent, false);
    });
}
