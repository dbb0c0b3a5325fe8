/*
 * Checks the transform hierarchy: how local and world values convert through a parent, how
 * reparenting and sibling order behave, and how activity reaches children. The fixture supplies a
 * root object called parent, and the tests hang further objects below it. The last part covers the
 * watch counter: a parameterized test watches one transform, runs a small action on it or its
 * neighbours, and compares WatchedMoves before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

// Compares each component on its own, loosely enough for the rounding that rotations bring in.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialized in declaration order, so the engine is built before this Create call
    // runs.
    Transform* parent = GameObject::Create("parent")->transform();
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) by the 90 degree yaw,
    // then moved by the parent's 10 along x.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    child->SetPosition({10, 4, 0});
    // Writing the world position solves for the local one: (10, 4, 0) less the parent's position
    // is (0, 4, 0), the yaw leaves y alone, and the scale of 2 halves it.
    ExpectNear(child->localPosition(), {0, 2, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    parent->SetPosition({0, 5, 0});
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 1, 1});
    a->SetParent(parent);
    ExpectNear(a->position(), {1, 1, 1});
    // The world pose is kept, so the local y has to absorb the parent's height: 1 - 5 = -4.
    ExpectNear(a->localPosition(), {1, -4, 1});
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 1, 1});
    b->SetParent(parent, false);
    // With false the local values stay as they were and the world pose shifts instead: 1 + 5 = 6.
    ExpectNear(b->position(), {1, 6, 1});
    b->SetParent(nullptr);
    ExpectNear(b->position(), {1, 6, 1});
    // Only a is left, as b was detached to the root again.
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(TransformTest, SiblingOrderOperations) {
    Transform* c0 = GameObject::Create("c0", parent)->transform();
    Transform* c1 = GameObject::Create("c1", parent)->transform();
    Transform* c2 = GameObject::Create("c2", parent)->transform();
    EXPECT_EQ(parent->childCount(), 3);
    // The order goes from c0, c1, c2 to c1, c2, c0.
    c0->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(0), c1);
    EXPECT_EQ(parent->GetChild(2), c0);
    EXPECT_EQ(c0->GetSiblingIndex(), 2);
    // Now c2, c1, c0: the others move along to make room.
    c2->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), c2);
    EXPECT_EQ(parent->GetChild(1), c1);
    // An index past the end is clamped to the last place, giving c2, c0, c1.
    c1->SetSiblingIndex(99);
    EXPECT_EQ(parent->GetChild(2), c1);
    // A child index out of range gives null rather than failing.
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_EQ(parent->Find("c2"), c2);
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
    parent->Rotate({0, 90, 0});
    ExpectNear(parent->forward(), {1, 0, 0});
    // Pitching down about its own (now turned) right axis points forward downward.
    parent->Rotate({90, 0, 0});
    ExpectNear(parent->forward(), {0, -1, 0});
    // The yaw left up unchanged, so the pitch carries it to where forward had been, along x.
    ExpectNear(parent->up(), {1, 0, 0});
    parent->SetRotation(Quaternion::identity());
    // Space::World turns about the world's z axis instead of the object's own.
    parent->Rotate({0, 0, 90}, Space::World);
    ExpectNear(parent->right(), {0, 1, 0});
}

TEST_F(TransformTest, ReparentingUnderADescendantIsIgnored) {
    Transform* child = GameObject::Create("child", parent)->transform();
    // Accepting this would close a loop, each being the other's parent, so both links must stay as
    // they were.
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformTest, InactiveParentHidesTheChildFromFinds) {
    GameObject* child = GameObject::Create("child", parent);
    parent->gameObject()->SetActive(false);
    // A child keeps its own flag when its parent is switched off; activeInHierarchy also takes the
    // ancestors into account, and Find goes by that.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(engine.world().Find("child"), nullptr);
}

struct WatchCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Acts on the watched transform, its parent, an unrelated object and a spare parent.
    std::function<void(Transform& watched, Transform& parent, Transform& other, Transform& spare)>
        act;
    // Whether WatchedMoves should differ once act has run.
    bool seen;
};

class WatchTest : public TransformTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, AMoveOfTheWatchedTransformOrAnyAboveItIsSeen) {
    Transform* watched = GameObject::Create("watched", parent)->transform();
    Transform* other = GameObject::Create("other")->transform();
    Transform* spare = GameObject::Create("spare")->transform();
    watched->Watch();
    // Read after Watch and after the setup, so that just the moves made by act can change it.
    const std::uint64_t before = Transform::WatchedMoves();
    GetParam().act(*watched, *parent, *other, *spare);
    EXPECT_EQ(Transform::WatchedMoves() != before, GetParam().seen);
    // Ends the watch begun above. An act that calls Unwatch itself must therefore call Watch again
    // before it returns.
    watched->Unwatch();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, WatchTest,
    ::testing::Values(WatchCase{"ItsOwnWrite",
                                [](Transform& w, Transform&, Transform&, Transform&) {
                                    w.SetLocalPosition({1, 0, 0});
                                },
                                true},
                      WatchCase{"ItsParentsWrite",
                                [](Transform&, Transform& p, Transform&, Transform&) {
                                    p.SetLocalScale({2, 2, 2});
                                },
                                true},
                      WatchCase{"ANewParent",
                                [](Transform& w, Transform&, Transform&, Transform& spare) {
                                    w.SetParent(&spare);
                                },
                                true},
                      WatchCase{"TheNewParentsWrite",
                                [](Transform& w, Transform&, Transform&, Transform& spare) {
                                    w.SetParent(&spare);
                                    // The reparenting has already moved the counter, so the outer
                                    // check would pass regardless. This second reading isolates
                                    // the new parent's write.
                                    const std::uint64_t after = Transform::WatchedMoves();
                                    spare.SetPosition({0, 1, 0});
                                    EXPECT_NE(Transform::WatchedMoves(), after);
                                },
                                true},
                      WatchCase{"AnUnrelatedWrite",
                                [](Transform&, Transform&, Transform& other, Transform&) {
                                    other.SetPosition({3, 0, 0});
                                },
                                false},
                      WatchCase{"TheOldParentsWriteAfterALeave",
                                [](Transform& w, Transform& p, Transform&, Transform& spare) {
                                    w.SetParent(&spare);
                                    // Taken after the reparenting, which is itself seen. The old
                                    // parent's later write must leave this value alone.
                                    const std::uint64_t after = Transform::WatchedMoves();
                                    p.SetPosition({0, 4, 0});
                                    EXPECT_EQ(Transform::WatchedMoves(), after);
                                },
                                true},
                      WatchCase{"AWriteAfterTheWatchEnds",
                                [](Transform& w, Transform&, Transform&, Transform&) {
                                    w.Unwatch();
                                    w.SetPosition({0, 0, 5});
                                    // Restores the watch for the test's closing Unwatch. Starting
                                    // a watch must not count as a move either, or this case would
                                    // fail.
                                    w.Watch();
                                },
                                false},
                      WatchCase{"ADestroyedParentsWrite",
                                [](Transform& w, Transform& p, Transform&, Transform&) {
                                    // A destroyed object leaves its parent at once; its parent's
                                    // writes no longer move it.
                                    Transform* below = GameObject::Create("below", &w)->transform();
                                    below->Watch();
                                    Destroy(below->gameObject());
                                    below->Unwatch();
                                    // Both watches have ended before p moves, so the write could
                                    // be seen only if the destroyed child had left a watch behind
                                    // on p.
                                    w.Unwatch();
                                    p.SetPosition({1, 1, 1});
                                    w.Watch();
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
