#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

class GameObject;
class Transform;
struct Sprite;

// The scene's skin catalogue. A skin is known everywhere by its index in Skins. Every scene that
// shows characters carries its own copy; the first one registered in a scene is Main.
class SkinManager : public Component {
public:
    struct Item {
        Template MainObject;  // the outfit, skinned meshes made for the shared skeleton
        Template BaseMesh;    // the body that goes with the outfit
        Template Preview;
        std::shared_ptr<const Sprite> Thumbnail;
        int Price = 0;
    };

    // The skeleton a character's meshes deform with.
    struct SkeletonBinding {
        Ref<Transform> rootBone;
        std::vector<Ref<Transform>> bones;
    };

    std::vector<Item> Skins;

    static inline Ref<SkinManager> Main;

    // Registers this catalogue, or removes its object when another live one is registered.
    void Init();
    // The skin the player wears, or nullptr before any save record exists. A saved index past
    // the list (from a longer list of an older version) falls back to skin 0.
    const Item* CurrentSkin() const;

    // The dressing procedure every character follows.
    static SkeletonBinding ReadSkeleton(GameObject* character);
    // The first child of the character's first child.
    static Transform* MeshHolderOf(GameObject* character);
    // Removes the two meshes a character came with: child 1, then child 0.
    static void RemoveMeshes(Transform* meshHolder);
    // Clones the outfit, then the body, under the holder and binds every skinned mesh of the
    // clones to the skeleton.
    static void Dress(Transform* meshHolder, const Item& skin, const SkeletonBinding& skeleton);
    // Reads the skeleton, removes the meshes under the character's holder and dresses it.
    static void Redress(GameObject* character, const Item& skin);

private:
    mutable bool reportedBadIndex_ = false;
};
