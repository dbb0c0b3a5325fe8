/*
 * Checks ray queries against a fixed row of unit boxes along +Z, which SetUp builds again for each
 * test. A parameterised test covers the nearest hit under different distance limits, layer masks
 * and trigger settings; the others cover full hit lists, colliders just made or moved, and layer
 * names. No test here runs a frame, so the queries have to see the scene as it stands at the call,
 * without a physics step in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsProbe.h"

namespace {

constexpr int kRoads = 8;

// Along +Z from the origin: a road piece at z = 5, a trigger gate at z = 10, a wall at
// z = 15, and a body at z = 20 made of two boxes on children.
class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the lookup below, since an unknown name gives -1 instead of a layer.
        LayerMask::SetLayerName(kRoads, "Roads");
        road = Block("road", 5);
        road->SetLayer(LayerMask::NameToLayer("Roads"));
        Block("gate", 10)->GetComponent<BoxCollider>()->SetIsTrigger(true);
        Block("wall", 15);
        GameObject* cart = GameObject::Create("cart");
        cart->transform()->SetPosition(Vector3(0, 0, 20));
        cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
        for (int i = 0; i < 2; ++i) {
            GameObject* part = GameObject::Create("cart" + std::to_string(i), cart->transform());
            // Puts the parts at world z = 20 and 22, so their near faces are at 19.5 and 21.5.
            part->transform()->SetLocalPosition(Vector3(0, 0, 2.0f * i));
            part->AddComponent<BoxCollider>();
        }
    }

    GameObject* Block(const std::string& name, float z) {
        GameObject* block = GameObject::Create(name);
        block->transform()->SetPosition(Vector3(0, 0, z));
        block->AddComponent<BoxCollider>();
        return block;
    }

    // Keeps the order of the hits, so comparing the names checks the sorting as well as which
    // colliders were hit.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject()->name());
        return names;
    }

    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    GameObject* road = nullptr;
};

struct RayCase {
    const char* name;
    float maxDistance;
    int layerMask;
    QueryTriggerInteraction triggers;
    const char* expected;  // the nearest hit, or "" for none
    // Not read when a miss is expected. It serves for hit.point.z too, as the ray starts at the
    // origin and runs along +Z.
    float distance;
};

class NearestHitTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(NearestHitTest, HonoursMaskDistanceAndTriggers) {
    const RayCase& c = GetParam();
    const int mask = c.layerMask;
    RaycastHit hit;
    const bool found =
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, c.maxDistance, mask, c.triggers);
    EXPECT_EQ(
        Physics::Raycast(Vector3::zero(), Vector3::forward(), c.maxDistance, mask, c.triggers),
        found);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    // Lets the normal lean about 2.5 degrees at most from pointing straight back along the ray.
    EXPECT_GT(Vector3::Dot(hit.normal, Vector3::back()), 0.999f);
}

constexpr int kAll = Physics::AllLayers;
// Clears bit 8 and keeps the other bits, layer 0 included.
constexpr int kNotRoads = ~(1 << kRoads);
constexpr auto kUseGlobal = QueryTriggerInteraction::UseGlobal;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;

INSTANTIATE_TEST_SUITE_P(
    Rays, NearestHitTest,
    ::testing::Values(
        RayCase{"Unbounded", Mathf::Infinity, kAll, kUseGlobal, "road", 4.5f},
        RayCase{"JustShort", 4.49f, kAll, kUseGlobal, "", 0},
        RayCase{"JustLongEnough", 4.51f, kAll, kUseGlobal, "road", 4.5f},
        RayCase{"RoadsMaskedOut", Mathf::Infinity, kNotRoads, kUseGlobal, "gate", 9.5f},
        RayCase{"OnlyRoads", Mathf::Infinity, 1 << kRoads, kUseGlobal, "road", 4.5f},
        RayCase{"TriggersIgnored", Mathf::Infinity, kNotRoads, kIgnore, "wall", 14.5f},
        RayCase{"NothingMasked", Mathf::Infinity, 0, kUseGlobal, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, RaycastAllReturnsEveryColliderOnceNearestFirst) {
    const std::vector<std::string> all = {"road", "gate", "wall", "cart0", "cart1"};
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero(), Vector3::forward())), all);
    // From behind, the same colliders in the opposite order.
    std::vector<std::string> reversed(all.rbegin(), all.rend());
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0, 0, 40), Vector3::back())), reversed);

    // The mask drops the road, Ignore drops the gate, and 19.6 reaches cart0 at 19.5 but not cart1
    // at 21.5.
    const auto hits = Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 19.6f, kNotRoads,
                                          QueryTriggerInteraction::Ignore);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"wall", "cart0"}));
    EXPECT_NEAR(hits[1].distance, 19.5f, 1e-3f);
    // A part of a body reports the body's transform.
    EXPECT_EQ(hits[1].transform->gameObject()->name(), "cart");
    EXPECT_EQ(hits[1].rigidbody, hits[1].transform->gameObject()->GetComponent<Rigidbody>());
    EXPECT_EQ(hits[0].rigidbody, nullptr);
}

TEST_F(RaycastTest, SeesCollidersMadeAndMovedThisFrameButNotOnesItStartsIn) {
    // The near face is now at 3 - 0.5 = 2.5, and the query must find it there at once.
    road->transform()->SetPosition(Vector3(0, 0, 3));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(0, 0, 1));
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject(), ball);
    EXPECT_NEAR(hit.distance, 0.75f, 1e-3f);

    // From inside the ball, the ball is not hit.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 1), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject(), road);
}

TEST_F(RaycastTest, NamedLayersMakeMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Roads"), kRoads);
    EXPECT_EQ(LayerMask::LayerToName(kRoads), "Roads");
    // Layer 0 gives 1 and layer 8 gives 256, so the mask is 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Roads"}), 1 | (1 << kRoads));

    LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // The unknown name adds no bit, so only the 256 of Roads is left.
    EXPECT_EQ(LayerMask::GetMask({"Nowhere", "Roads"}), 1 << kRoads);
    // Refused in turn: a name that layer 8 already holds, a number past the 32 bits of a mask, and
    // a new name for the layer called Default.
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Roads"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Sky"));
    EXPECT_FALSE(LayerMask::SetLayerName(0, "Ground"));
    // Five calls above get bad input but four lines are expected, so not every one of them adds a
    // line of its own.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
