/*
 * Checks the catalogue component in three roles: registering itself in the static
 * SkinManager::Main, choosing the current skin from the record in GameData::Main, and dressing a
 * character. The helpers build small characters and catalogues by hand, and none of them calls
 * Init, so each test decides when, and in which order, catalogues register. Every test has its own
 * Harness.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "shop/SkinManager.h"
#include "tests/support/Harness.h"

namespace {

// A character as the games lay it out: a skeleton of two bones, and a model whose first child
// is the mesh holder with the outfit and body meshes it came with.
GameObject* MakeCharacter() {
    GameObject* character = GameObject::Create("Character");
    GameObject* model = GameObject::Create("Model", character->transform());
    GameObject* holder = GameObject::Create("MeshHolder", model->transform());
    GameObject* hips = GameObject::Create("Hips", character->transform());
    GameObject* head = GameObject::Create("Head", hips->transform());
    for (const char* name : {"OldOutfit", "OldBody"}) {
        auto* mesh =
            GameObject::Create(name, holder->transform())->AddComponent<SkinnedMeshRenderer>();
        // Both old meshes carry the same root and bones, with the hips at 0 and the head at 1. The
        // new meshes must end up with this binding.
        mesh->rootBone = hips->transform();
        mesh->bones = {hips->transform(), head->transform()};
    }
    return character;
}

// The lambda keeps only the pointer to the name, so the text must outlive the template; the
// callers pass literals. The renderer sits on a child and starts without bones, so any binding
// found later was put there by Redress.
Template MeshPart(const char* name) {
    return Template(name, [name] {
        GameObject* part = GameObject::Create(name);
        GameObject::Create("Mesh", part->transform())->AddComponent<SkinnedMeshRenderer>();
        return part;
    });
}

SkinManager::Item Skin(int price) {
    SkinManager::Item item;
    item.MainObject = MeshPart("Outfit");
    item.BaseMesh = MeshPart("Body");
    item.Price = price;
    return item;
}

SkinManager* MakeCatalogue(int skins) {
    auto* catalogue = GameObject::Create("Skins")->AddComponent<SkinManager>();
    // Prices run 0, 100, 200 and so on.
    for (int i = 0; i < skins; ++i) catalogue->Skins.push_back(Skin(100 * i));
    return catalogue;
}

class SkinManagerTest : public ::testing::Test {
protected:
    Harness harness;
};

TEST_F(SkinManagerTest, ASecondCatalogueInTheSceneRemovesItself) {
    SkinManager* first = MakeCatalogue(2);
    SkinManager* second = MakeCatalogue(3);
    first->Init();
    // Taken before Init, because the raw pointer may not be used once the object has removed
    // itself. The Ref then tests as empty.
    Ref<GameObject> secondObject = second->gameObject();
    second->Init();
    EXPECT_EQ(SkinManager::Main.Get(), first);
    EXPECT_FALSE(secondObject);
    first->Init();
    EXPECT_EQ(SkinManager::Main.Get(), first) << "registering twice keeps the catalogue";
}

TEST_F(SkinManagerTest, ANewScenesCatalogueRegistersAfterTheOldOneWentWithItsScene) {
    harness.engine.scenes().SetSceneList(
        {{"a", [] { MakeCatalogue(2)->SetEnabled(true); }}, {"b", [] { MakeCatalogue(4); }}});
    harness.engine.LoadScene(0);
    FindObjectOfType<SkinManager>()->Init();
    // Scene b's catalogue must find the old one gone, or its Init would remove it as a duplicate.
    // The sizes, 2 and 4, tell the two apart.
    SceneManager::LoadScene(1);
    harness.backend.RunFrame();
    SkinManager* fresh = FindObjectOfType<SkinManager>();
    fresh->Init();
    EXPECT_EQ(SkinManager::Main.Get(), fresh);
    EXPECT_EQ(SkinManager::Main->Skins.size(), 4u);
}

TEST_F(SkinManagerTest, CurrentSkinFollowsTheSaveRecord) {
    SkinManager* catalogue = MakeCatalogue(3);
    EXPECT_EQ(catalogue->CurrentSkin(), nullptr) << "no save record yet";
    GameData::Create(true);
    // The result points into Skins itself, so adding skins could leave it dangling.
    EXPECT_EQ(catalogue->CurrentSkin(), &catalogue->Skins[0]) << "skin 0 needs no unlock";
    GameData::Main->CurrentSkinIdx = 2;
    EXPECT_EQ(catalogue->CurrentSkin(), &catalogue->Skins[2]);
}

TEST_F(SkinManagerTest, ASavedIndexPastTheListFallsBackToSkinZeroAndSaysSoOnce) {
    SkinManager* catalogue = MakeCatalogue(3);
    GameData::Create(true);
    // With three skins the valid indices are 0 to 2: 3 is the first past the end, 17 is far past
    // it, and -1 lies below. The three fallbacks together log one line.
    for (int index : {3, 17, -1}) {
        GameData::Main->CurrentSkinIdx = index;
        EXPECT_EQ(catalogue->CurrentSkin(), &catalogue->Skins[0]) << index;
    }
    EXPECT_EQ(harness.log.Count("SkinManager"), 1);
}

TEST_F(SkinManagerTest, RedressReplacesTheMeshesAndBindsThemToTheCharactersSkeleton) {
    GameObject* character = MakeCharacter();
    // Read before Redress, which replaces the meshes that hold the binding.
    const SkinManager::SkeletonBinding skeleton = SkinManager::ReadSkeleton(character);
    ASSERT_TRUE(skeleton.rootBone);
    SkinManager::Redress(character, Skin(0));
    Transform* holder = SkinManager::MeshHolderOf(character);
    // Two, not four: the old meshes are gone at once, with no frame run in between.
    ASSERT_EQ(holder->childCount(), 2);
    EXPECT_EQ(holder->GetChild(0)->gameObject()->name(), "Outfit");
    EXPECT_EQ(holder->GetChild(1)->gameObject()->name(), "Body");
    auto meshes = character->GetComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(meshes.size(), 2u);
    for (SkinnedMeshRenderer* mesh : meshes) {
        EXPECT_EQ(mesh->rootBone, skeleton.rootBone);
        ASSERT_EQ(mesh->bones.size(), 2u);
        EXPECT_EQ(mesh->bones[1], skeleton.bones[1]);
    }
}

}  // namespace
