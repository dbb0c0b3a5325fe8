/*
 * Sets up small worlds of objects, has a draw list collect them, and compares the instances it
 * hands back with numbers worked out by hand. Each test places its objects first and then calls
 * Collect, since the list shows the world as it stood at that call. Results are read by primitive
 * shape, split into solid and see-through, with shadows in a list of their own. Giving Collect a
 * camera adds culling and a choice of detail; without one, both are left out.
 */
#include <gtest/gtest.h>

#include "platform/backend/gl/WorldDrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// Measures the distance between the two points, so one tolerance covers all three axes. A failure
// would otherwise print only that distance, hence the coordinates added to the message.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(Vector3::Distance(actual, expected), 0.0f, 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class WorldDrawListTest : public ::testing::Test {
protected:
    // Built before the list and torn down after it; gtest makes a new pair for each test, so no
    // test sees another's objects.
    Engine engine;
    WorldDrawList list;
};

TEST_F(WorldDrawListTest, AMeshIsDrawnAtItsWorldPlacementInItsEffectiveColour) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* box = GameObject::Create("box", parent->transform());
    // The parent's scale of 2 puts the box at world (1, 2, 0) and its corner (0.5, 0.5, 0.5) at
    // (2, 3, 1).
    box->transform()->SetLocalPosition({0, 1, 0});
    auto* mesh = box->AddComponent<MeshRenderer>();
    mesh->color = Color::red();
    MaterialPropertyBlock block;
    // The block's colour must win over the mesh's own red, so the two differ on purpose.
    block.SetColor(Renderer::kColorProperty, Color::blue());
    mesh->SetPropertyBlock(block);

    list.Collect();
    // An assert, because reading element 0 of an empty list would be out of bounds.
    ASSERT_EQ(list.Solid(PrimitiveType::Cube).size(), 1u);
    const WorldInstance& drawn = list.Solid(PrimitiveType::Cube)[0];
    EXPECT_EQ(drawn.color, Color::blue());
    ExpectNear(drawn.model.MultiplyPoint(Vector3::zero()), box->transform()->position());
    // The centre alone would prove the position but not the scale; a corner proves both.
    ExpectNear(drawn.model.MultiplyPoint({0.5f, 0.5f, 0.5f}),
               box->transform()->TransformPoint({0.5f, 0.5f, 0.5f}));
}

TEST_F(WorldDrawListTest, HiddenDisabledAndInvisibleMeshesAreLeftOutAndSeeThroughOnesKeptApart) {
    // Hands the mesh back so that a caller can switch off the component or its whole object.
    auto add = [](const char* name, Color color) {
        auto* mesh = GameObject::Create(name)->AddComponent<MeshRenderer>();
        mesh->primitive = PrimitiveType::Sphere;
        mesh->color = color;
        return mesh;
    };
    add("solid", Color::white());
    add("glass", Color(1, 1, 1, 0.5f));
    // With alpha 0 there is nothing to see, so it must be in neither list; the total of 2 below
    // confirms it.
    add("invisible", Color(1, 1, 1, 0.0f));
    add("off", Color::white())->SetEnabled(false);
    add("inactive", Color::white())->gameObject()->SetActive(false);
    list.Collect();
    EXPECT_EQ(list.Solid(PrimitiveType::Sphere).size(), 1u);
    EXPECT_EQ(list.SeeThrough(PrimitiveType::Sphere).size(), 1u);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(WorldDrawListTest, SkinnedPartsRideOnTheirBonesWithBlendShapesAndTint) {
    GameObject* character = GameObject::Create("character");
    GameObject* arm = GameObject::Create("arm", character->transform());
    arm->transform()->SetLocalPosition({0, 1, 0});
    // The quarter turn lays the bone's y axis sideways, so a part placed in the character's space
    // instead of the bone's would land in the wrong spot.
    arm->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto* skin = character->AddComponent<SkinnedMeshRenderer>();
    skin->rootBone = character->transform();
    skin->bones = {arm->transform()};
    SkinnedMeshRenderer::Part part;
    // An index into the skin's bones, here the arm.
    part.boneIndex = 0;
    part.primitive = PrimitiveType::Capsule;
    part.localPosition = {0, 0.5f, 0};
    part.localScale = {1, 2, 1};
    part.color = Color::green();
    skin->parts = {part};
    skin->SetBlendShapes({{"Squash", {1.0f, 0.5f, 1.0f}}});
    // At weight 100 the squash counts in full: the part's y scale becomes 2 * 0.5 = 1, and its
    // local y 1 lands at 0.5 + 1 = 1.5 along the bone.
    skin->SetBlendShapeWeight(0, 100.0f);
    MaterialPropertyBlock block;
    block.SetColor(Renderer::kColorProperty, Color::yellow());
    skin->SetPropertyBlock(block);

    list.Collect();
    ASSERT_EQ(list.Solid(PrimitiveType::Capsule).size(), 1u);
    const WorldInstance& drawn = list.Solid(PrimitiveType::Capsule)[0];
    EXPECT_EQ(drawn.color, Color::yellow());
    ExpectNear(drawn.model.MultiplyPoint(Vector3::zero()),
               arm->transform()->TransformPoint({0, 0.5f, 0}));
    // The squash halves the part's height: its top (local y 1) lands one unit up the bone.
    ExpectNear(drawn.model.MultiplyPoint({0, 1, 0}),
               arm->transform()->TransformPoint({0, 1.5f, 0}));
}

TEST_F(WorldDrawListTest, ParticlesAreSmallCubesAndLinesAreBeamsBetweenTheirPoints) {
    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->startSize = 0.2f;
    sparks->Emit(3);
    auto* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
    rope->width = 0.1f;
    // Point 0 is not set below and is expected to stay at the origin.
    rope->SetPositionCount(3);
    rope->SetPosition(1, {0, 0, 4});
    rope->SetPosition(2, {2, 0, 4});

    list.Collect();
    const auto& cubes = list.Solid(PrimitiveType::Cube);
    // Three particles and two beams, since three points make two segments. The particles come
    // first, so the beams are at 3 and 4.
    ASSERT_EQ(cubes.size(), 5u);
    // The length of a model matrix's first column is the width the unit cube gets along its own x
    // axis.
    EXPECT_NEAR(cubes[0].model.Column(0).magnitude(), 0.2f, 1e-5f);
    // A beam is a unit cube stretched along z: its -0.5 end sits on the segment's first point and
    // its 0.5 end on the second.
    ExpectNear(cubes[3].model.MultiplyPoint({0, 0, -0.5f}), {0, 0, 0});
    ExpectNear(cubes[3].model.MultiplyPoint({0, 0, 0.5f}), {0, 0, 4});
    EXPECT_NEAR(cubes[3].model.Column(0).magnitude(), 0.1f, 1e-5f);
    ExpectNear(cubes[4].model.MultiplyPoint({0, 0, 0.5f}), {2, 0, 4});
}

// Makes a root object, so its local scale is also its world scale, and returns the mesh for
// callers that want another shape.
MeshRenderer* Box(const char* name, Vector3 at, Vector3 scale, bool castsShadow) {
    auto* mesh = GameObject::Create(name)->AddComponent<MeshRenderer>();
    mesh->transform()->SetPosition(at);
    mesh->transform()->SetLocalScale(scale);
    mesh->castShadows = castsShadow;
    return mesh;
}

// A shadow lies flat on the ground under its object, a little wider than the object, and
// fainter the higher the object stands; flat shapes and objects that do not cast give none.
TEST_F(WorldDrawListTest, AShadowLiesOnTheGroundUnderItsObjectAndFadesWithHeight) {
    // Stands on the ground: its centre is at 0.5 and it is 1 high. The raised box below has its
    // underside at 1.5.
    Box("standing", {3, 0.5f, 5}, {2, 1, 4}, true);
    Box("raised", {-3, 2.0f, 0}, {1, 1, 1}, true);
    Box("plain", {0, 0.5f, 9}, {1, 1, 1}, false);
    Box("flat", {0, 0, 0}, {1, 1, 1}, true)->primitive = PrimitiveType::Plane;
    list.Collect();
    ASSERT_EQ(list.Shadows().size(), 2u);
    const WorldInstance& under = list.Shadows()[0];
    // The shadow keeps the object's x and z, but takes its height from the ground and not from the
    // object's centre.
    ExpectNear(under.model.MultiplyPoint(Vector3::zero()), {3, WorldDrawList::kShadowLift, 5});
    // The unit quad's corner reaches past the object's own corner.
    const Vector3 corner = under.model.MultiplyPoint({0.5f, 0.5f, 0});
    // The object's own corner is at x 3 + 1 = 4 and z 5 + 2 = 7.
    EXPECT_GT(corner.x, 4.0f);
    EXPECT_GT(corner.z, 7.0f);
    EXPECT_NEAR(corner.y, WorldDrawList::kShadowLift, 1e-5f);
    const WorldInstance& raised = list.Shadows()[1];
    // Fainter, but still there at this height.
    EXPECT_GT(raised.color.a, 0.0f);
    EXPECT_LT(raised.color.a, under.color.a);
    EXPECT_EQ(under.color.r, 0.0f);
}

TEST_F(WorldDrawListTest, WhatStandsFarBeyondTheFarPlaneOrBehindTheCameraIsLeftOut) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->farClipPlane = 50.0f;
    Box("near", {0, 0, 40}, {1, 1, 1}, true);
    Box("far", {0, 0, 100}, {1, 1, 1}, true);
    Box("behind", {0, 0, -30}, {1, 1, 1}, true);
    // Ends at z -1.5, wholly behind the camera yet close to it, and is still kept: the cull leaves
    // some room around the view.
    Box("beside", {5, 0, -2}, {1, 1, 1}, true);
    list.Collect(camera);
    EXPECT_EQ(list.Solid(PrimitiveType::Cube).size(), 2u);
    // Shadows are culled along with their objects; all four boxes cast one.
    EXPECT_EQ(list.Shadows().size(), 2u);
    // A new Collect replaces the old result, so this gives 4 boxes and not 2 + 4.
    list.Collect();
    EXPECT_EQ(list.Solid(PrimitiveType::Cube).size(), 4u);
}

// What is judged is the whole of a shape, not where its transform stands: a long road whose
// middle lies beyond the far plane, or behind the camera, still shows its near part; a wide
// ground plane under the camera shows; a long road far ahead is still left out.
TEST_F(WorldDrawListTest, ALongShapeWhoseMiddleIsOutOfViewIsKeptWhileAnyOfItReachesIn) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->farClipPlane = 50.0f;
    struct Case {
        const char* name;
        Vector3 at;
        Vector3 scale;
        PrimitiveType shape;
        bool shown;
    };
    // Half the z scale on each side of the middle gives a road's reach. Ahead: 100 - 75 = 25,
    // inside the far plane at 50. Behind: -45 + 50 = 5, just in front of the camera. The two left
    // out span 145 to 295 and -170 to -70.
    const Case cases[] = {
        {"road ahead, middle past the far plane",
         {0, -1, 100},
         {5, 0.2f, 150},
         PrimitiveType::Cube,
         true},
        {"road behind, running on ahead", {0, -1, -45}, {5, 0.2f, 100}, PrimitiveType::Cube, true},
        {"grass whose middle is behind", {0, -1, -18}, {4, 1, 4}, PrimitiveType::Plane, true},
        {"road wholly past the far plane",
         {0, -1, 220},
         {5, 0.2f, 150},
         PrimitiveType::Cube,
         false},
        {"road wholly behind", {0, -1, -120}, {5, 0.2f, 100}, PrimitiveType::Cube, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* mesh = Box(c.name, c.at, c.scale, false);
        mesh->primitive = c.shape;
        list.Collect(camera);
        EXPECT_EQ(list.Count(), c.shown ? 1 : 0);
        // Hidden again so that the next case counts its own shape alone.
        mesh->gameObject()->SetActive(false);
    }
}

// Through a camera, a round shape small for its distance is drawn coarse; a large one, a
// flat-sided one, or any without a camera, fine.
TEST_F(WorldDrawListTest, SmallRoundShapesFarOffAreDrawnCoarse) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    auto round = [](const char* name, Vector3 at, float size) {
        MeshRenderer* mesh = Box(name, at, {size, size, size}, false);
        mesh->primitive = PrimitiveType::Sphere;
        return mesh;
    };
    // Size over distance decides: 0.5 / 5 = 0.1 is fine, 0.5 / 40 = 0.0125 is coarse, and 6 / 40 =
    // 0.15 is fine again.
    round("near", {0, 0, 5}, 0.5f);
    round("small far", {0, 0, 40}, 0.5f);
    round("large far", {0, 0, 40}, 6.0f);
    // As small and as far as the coarse sphere, but flat-sided, so it stays fine.
    Box("box far", {0, 0, 40}, {0.5f, 0.5f, 0.5f}, false);
    using Detail = WorldDrawList::Detail;
    list.Collect(camera);
    EXPECT_EQ(list.Solid(PrimitiveType::Sphere, Detail::Fine).size(), 2u);
    EXPECT_EQ(list.Solid(PrimitiveType::Sphere, Detail::Coarse).size(), 1u);
    EXPECT_EQ(list.Solid(PrimitiveType::Cube, Detail::Fine).size(), 1u);
    list.Collect();
    EXPECT_EQ(list.Solid(PrimitiveType::Sphere, Detail::Fine).size(), 3u);
}

}  // namespace
