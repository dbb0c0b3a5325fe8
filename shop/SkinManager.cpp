/*
 * Picks the skin the player wears and swaps a character's meshes for those of a skin. Redress runs
 * the dressing steps in a fixed order: the skeleton is read from the old meshes before they are
 * removed, because the new clones are bound to it. The steps are static and hand their results on
 * as arguments, while CurrentSkin depends on the saved index in GameData.
 */
#include "shop/SkinManager.h"

#include <string>

#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/SkinnedMeshRenderer.h"

void SkinManager::Init() {
    // Registering the same catalogue twice keeps it; only a different live one is a rival.
    if (Main && Main.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Main = this;
}

const SkinManager::Item* SkinManager::CurrentSkin() const {
    if (!GameData::Main || Skins.empty()) return nullptr;
    const int index = GameData::Main->CurrentSkinIdx;
    if (index >= 0 && index < static_cast<int>(Skins.size()))
        return &Skins[static_cast<size_t>(index)];
    // CurrentSkin may be asked again and again, so the bad index is logged once per manager; the
    // flag is mutable because this method is const.
    if (!reportedBadIndex_) {
        Log::Info("SkinManager: the saved skin " + std::to_string(index) + " is not in the " +
                  std::to_string(Skins.size()) + " skins of this catalogue; wearing skin 0");
        reportedBadIndex_ = true;
    }
    return &Skins.front();
}

SkinManager::SkeletonBinding SkinManager::ReadSkeleton(GameObject* character) {
    SkeletonBinding skeleton;
    if (!character) return skeleton;
    if (auto* mesh = character->GetComponentInChildren<SkinnedMeshRenderer>(true)) {
        skeleton.rootBone = mesh->rootBone;
        skeleton.bones = mesh->bones;
    }
    return skeleton;
}

Transform* SkinManager::MeshHolderOf(GameObject* character) {
    if (!character) return nullptr;
    Transform* first = character->transform()->GetChild(0);
    return first ? first->GetChild(0) : nullptr;
}

void SkinManager::RemoveMeshes(Transform* meshHolder) {
    if (!meshHolder) return;
    // Going down from 1 keeps index 0 pointing at the same child even if a removal shifts the
    // others at once.
    for (int index : {1, 0}) {
        if (Transform* mesh = meshHolder->GetChild(index)) Destroy(mesh->gameObject());
    }
}

void SkinManager::Dress(Transform* meshHolder, const Item& skin, const SkeletonBinding& skeleton) {
    if (!meshHolder) return;
    for (const Template* part : {&skin.MainObject, &skin.BaseMesh}) {
        // An empty template is skipped, so a skin may bring only one of the two parts.
        if (!*part) continue;
        GameObject* clone = Instantiate(*part, meshHolder);
        if (!clone) continue;
        for (auto* mesh : clone->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
            mesh->rootBone = skeleton.rootBone;
            mesh->bones = skeleton.bones;
        }
    }
}

void SkinManager::Redress(GameObject* character, const Item& skin) {
    // For a null character this gives an empty binding and the holder below is null, so the later
    // steps return without doing anything.
    const SkeletonBinding skeleton = ReadSkeleton(character);
    Transform* holder = MeshHolderOf(character);
    RemoveMeshes(holder);
    Dress(holder, skin, skeleton);
}
