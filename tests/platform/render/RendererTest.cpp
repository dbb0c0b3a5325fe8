/*
 * Checks which colour, bone and scale a renderer ends up with. A colour set through a property
 * block beats the renderer's own, be it one mesh colour or a skinned mesh's colour per part, and
 * an edited block counts only once it is set again. The skinned tests build a small character and
 * ask for each part's bone, which falls back from the bone list to the root bone to the object
 * itself. No frame is run; the values are asked for directly.
 */
#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

class RendererTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
};

TEST_F(RendererTest, PropertyBlockColourOverridesTheMaterialColour) {
    MeshRenderer* r = GameObject::Create("Block")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->EffectiveColor(), Color::white());
    r->color = Color::red();
    EXPECT_EQ(r->EffectiveColor(), Color::red());

    MaterialPropertyBlock block;
    block.SetColor("_Glow", Color::green());
    // A block without the colour property leaves the renderer's colour in force.
    r->SetPropertyBlock(block);
    EXPECT_EQ(r->EffectiveColor(), Color::red());

    block.SetColor(Renderer::kColorProperty, Color::blue());
    EXPECT_EQ(r->EffectiveColor(), Color::red()) << "the renderer keeps its own copy";
    r->SetPropertyBlock(block);
    EXPECT_EQ(r->EffectiveColor(), Color::blue());
    r->color = Color::yellow();
    EXPECT_EQ(r->EffectiveColor(), Color::blue());

    // An empty block counts as none: it lifts the override, and the yellow set underneath it in
    // the meantime shows.
    r->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock());
    EXPECT_EQ(r->EffectiveColor(), Color::yellow());
}

// The read-modify-write the counter blocks do every frame: fetch, change one colour, give back.
TEST_F(RendererTest, GetPropertyBlockReplacesWhatTheBlockHeld) {
    MeshRenderer* r = GameObject::Create("Block")->AddComponent<MeshRenderer>();
    MaterialPropertyBlock given;
    given.SetColor(Renderer::kColorProperty, Color::cyan());
    r->SetPropertyBlock(given);

    MaterialPropertyBlock fetched;
    // Put in beforehand to show that the fetch clears the caller's block rather than merging into
    // it.
    fetched.SetColor("_Stale", Color::grey());
    r->GetPropertyBlock(fetched);
    EXPECT_FALSE(fetched.HasColor("_Stale"));
    EXPECT_TRUE(fetched.HasColor(Renderer::kColorProperty));
    EXPECT_EQ(fetched.GetColor(Renderer::kColorProperty), Color::cyan());
    // A name the block lacks reads as black, so HasColor is the way to tell a missing colour from
    // a black one.
    EXPECT_EQ(fetched.GetColor("_Missing"), Color::black());

    fetched.SetColor(Renderer::kColorProperty, Color::magenta());
    r->SetPropertyBlock(fetched);
    EXPECT_EQ(r->EffectiveColor(), Color::magenta());
}

// A character whose hips sit at y 1 and whose hand, their child, ends up at (0.5, 1.5, 0). The
// mesh is a sibling of the hips, not a child, so destroying bones leaves it alive.
class SkinnedMeshTest : public RendererTest {
protected:
    void SetUp() override {
        character = GameObject::Create("Character");
        hips = GameObject::Create("Hips", character->transform())->transform();
        hand = GameObject::Create("Hand", hips)->transform();
        hips->SetLocalPosition({0, 1, 0});
        hand->SetLocalPosition({0.5f, 0.5f, 0});
        mesh =
            GameObject::Create("Body", character->transform())->AddComponent<SkinnedMeshRenderer>();
        mesh->rootBone = hips;
        mesh->bones = {hips, hand};
        // The first number is an index into bones. The 5 lies past the two-entry list, which makes
        // part 2 the case for the fallback to the root.
        mesh->parts = {{0, PrimitiveType::Capsule, {}, {}, {1, 2, 1}, Color::red()},
                       {1, PrimitiveType::Sphere, {}, {}, {0.2f, 0.2f, 0.2f}, Color::green()},
                       {5, PrimitiveType::Cube, {}, {}, {1, 1, 1}, Color::blue()}};
    }

    GameObject* character = nullptr;
    Transform* hips = nullptr;
    Transform* hand = nullptr;
    SkinnedMeshRenderer* mesh = nullptr;
};

TEST_F(SkinnedMeshTest, PartsRideOnTheirBoneThenTheRootThenTheObject) {
    EXPECT_EQ(mesh->PartBone(0), hips);
    EXPECT_EQ(mesh->PartBone(1), hand);
    EXPECT_EQ(mesh->PartBone(2), hips) << "bone index beyond the list";
    // The bone list itself is not touched, so PartBone has to pass over destroyed entries: first
    // to the root, and once the hips are gone too, to the mesh's own transform.
    Destroy(hand->gameObject());
    EXPECT_EQ(mesh->PartBone(1), hips);
    Destroy(hips->gameObject());
    EXPECT_EQ(mesh->PartBone(0), mesh->transform());
    EXPECT_EQ(mesh->PartBone(1), mesh->transform());
}

// Dressing: a cloned outfit takes over the character's skeleton and follows its bones.
TEST_F(SkinnedMeshTest, RebindingAnOutfitMovesItWithTheCharactersBones) {
    GameObject* outfit = GameObject::Create("Outfit", character->transform());
    auto* cloth = outfit->AddComponent<SkinnedMeshRenderer>();
    cloth->parts = {{1, PrimitiveType::Cube, {0, 0.1f, 0}, {}, {1, 1, 1}, Color::white()}};
    // With no bones and no root yet, the part follows the outfit's own object.
    EXPECT_EQ(cloth->PartBone(0), cloth->transform());

    cloth->rootBone = mesh->rootBone;
    cloth->bones = mesh->bones;
    EXPECT_EQ(cloth->PartBone(0), hand);
    character->transform()->SetPosition({3, 0, 0});
    const SkinnedMeshRenderer::Part& part = cloth->parts[0];
    // The hand at (0.5, 1.5, 0), the character's move of 3 on x and the part's own 0.1 on y add up
    // to (3.5, 1.6, 0).
    EXPECT_TRUE(Near(cloth->PartBone(0)->TransformPoint(part.localPosition), {3.5f, 1.6f, 0}));
}

TEST_F(SkinnedMeshTest, BlendShapeWeightsScaleEveryPart) {
    EXPECT_EQ(mesh->blendShapeCount(), 0);
    mesh->SetBlendShapes({{"Squash", {1.2f, 0.5f, 1.2f}}, {"Stretch", {1, 1, 2}}});
    ASSERT_EQ(mesh->blendShapeCount(), 2);
    EXPECT_EQ(mesh->blendShapes()[0].name, "Squash");
    struct Case {
        float squash, stretch;
        Vector3 part0Scale;
    };
    // A shape's factor runs from 1 to its full scale with weight / 100, and the factors of all
    // shapes multiply. Squash at 50 gives (1.1, 0.75, 1.1), which turns the part's (1, 2, 1) into
    // (1.1, 1.5, 1.1); Stretch at 100 then doubles z to 2.2.
    for (const Case& c : {Case{0, 0, {1, 2, 1}}, Case{100, 0, {1.2f, 1, 1.2f}},
                          Case{50, 0, {1.1f, 1.5f, 1.1f}}, Case{50, 100, {1.1f, 1.5f, 2.2f}}}) {
        mesh->SetBlendShapeWeight(0, c.squash);
        mesh->SetBlendShapeWeight(1, c.stretch);
        EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), c.squash);
        EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), c.stretch);
        EXPECT_TRUE(Near(mesh->PartScale(0), c.part0Scale)) << c.squash << " " << c.stretch;
    }
    // A new set of shapes starts at zero weights, though Squash stood at 50 under the same name
    // and index.
    mesh->SetBlendShapes({{"Squash", {1, 0, 1}}});
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.0f);
}

TEST_F(SkinnedMeshTest, ABlendShapeTheMeshLacksIsLoggedAndIgnored) {
    mesh->SetBlendShapes({{"Squash", {1, 0.5f, 1}}});
    for (int index : {-1, 1, 7}) {
        LogCapture log;
        mesh->SetBlendShapeWeight(index, 40.0f);
        // Counted before the read below, so the one entry comes from the setter.
        EXPECT_EQ(log.Count("no blend shape " + std::to_string(index)), 1);
        EXPECT_TRUE(log.Contains("Body"));
        EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(index), 0.0f);
    }
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.0f);
    EXPECT_TRUE(Near(mesh->PartScale(0), {1, 2, 1}));
}

TEST_F(SkinnedMeshTest, PropertyBlockTintsEveryPart) {
    EXPECT_EQ(mesh->PartColor(0), Color::red());
    EXPECT_EQ(mesh->PartColor(1), Color::green());
    MaterialPropertyBlock block;
    mesh->GetPropertyBlock(block);
    block.SetColor(Renderer::kColorProperty, Color::yellow());
    mesh->SetPropertyBlock(block);
    // The block holds one colour for the whole renderer, so it covers parts that each had their
    // own.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mesh->PartColor(i), Color::yellow()) << i;
}

}  // namespace
