/*
 * Checks how transforms combine with their parents, keep sibling order, refresh world poses and
 * report moves. The plain tests compare world values with numbers worked out by hand, within a
 * small tolerance. The KeptPoseTest cases read a leaf's pose, change one link of its chain and
 * demand exactly the pose recomputed from the local values. The WatchTest cases compare the shared
 * count of watched moves before and after an action, so Watch and Unwatch calls must stay paired
 * within each case. The fixture supplies the engine and one parent object, and no frames are run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

// Compares each component within 0.0001, since turning by 90 degrees in floats does not give exact
// zeros and ones.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The engine is declared first because members are built in order and the parent object is created
// while it exists.
class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Transform* parent = GameObject::Create("parent")->transform();
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    // Scale, turn and shift apply in that order: (0,0,1) doubles to (0,0,2), a quarter turn about
    // y makes it (2,0,0), and the parent's position brings it to (12,0,0).
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    child->SetPosition({10, 4, 0});
    // Going back, the offset from the parent is (0,4,0); the turn about y leaves it alone and
    // dividing by the scale of 2 gives (0,2,0).
    ExpectNear(child->localPosition(), {0, 2, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    parent->SetPosition({0, 5, 0});
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 1, 1});
    a->SetParent(parent);
    ExpectNear(a->position(), {1, 1, 1});
    // The world position stays, so the local one takes up the difference: 1 - 5 = -4 in y.
    ExpectNear(a->localPosition(), {1, -4, 1});
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 1, 1});
    b->SetParent(parent, false);
    // With false the local values stay instead, and the parent's height is added: 1 + 5 = 6.
    ExpectNear(b->position(), {1, 6, 1});
    b->SetParent(nullptr);
    ExpectNear(b->position(), {1, 6, 1});
    // Only a is left, as b has been taken out again.
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(TransformTest, SiblingOrderOperations) {
    Transform* c0 = GameObject::Create("c0", parent)->transform();
    Transform* c1 = GameObject::Create("c1", parent)->transform();
    Transform* c2 = GameObject::Create("c2", parent)->transform();
    EXPECT_EQ(parent->childCount(), 3);
    // The order goes from c0 c1 c2 to c1 c2 c0.
    c0->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(0), c1);
    EXPECT_EQ(parent->GetChild(2), c0);
    EXPECT_EQ(c0->GetSiblingIndex(), 2);
    // Moving c2 to the front shifts the others back by one: c2 c1 c0.
    c2->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), c2);
    EXPECT_EQ(parent->GetChild(1), c1);
    // An index past the end is clamped to the last place, giving c2 c0 c1, while GetChild past the
    // end returns null.
    c1->SetSiblingIndex(99);
    EXPECT_EQ(parent->GetChild(2), c1);
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_EQ(parent->Find("c2"), c2);
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
    parent->Rotate({0, 90, 0});
    ExpectNear(parent->forward(), {1, 0, 0});
    // Pitching down about its own (now turned) right axis points forward downward.
    parent->Rotate({90, 0, 0});
    // A pitch about the world's x axis would have left forward at (1,0,0), so this tells the two
    // kinds of turn apart. Up now points where forward did.
    ExpectNear(parent->forward(), {0, -1, 0});
    ExpectNear(parent->up(), {1, 0, 0});
    parent->SetRotation(Quaternion::identity());
    parent->Rotate({0, 0, 90}, Space::World);
    ExpectNear(parent->right(), {0, 1, 0});
}

// Accepting this would close a loop in which neither object has a root, and a walk up the parents
// would not end. Both links must stay as they were.
TEST_F(TransformTest, ReparentingUnderADescendantIsIgnored) {
    Transform* child = GameObject::Create("child", parent)->transform();
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformTest, InactiveParentHidesTheChildFromFinds) {
    GameObject* child = GameObject::Create("child", parent);
    parent->gameObject()->SetActive(false);
    // The child's own switch is untouched; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(engine.world().Find("child"), nullptr);
}

// The world pose worked out afresh from the local values down the chain, as nothing kept
// from an earlier read could be.
Vector3 FreshPosition(const Transform& t) {
    return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
}
// Multiplies the rotations from the root down, as top * middle * leaf. The order matters because
// quaternion products do not commute, and the recursion ends at the root, whose local rotation is
// its world rotation.
Quaternion FreshRotation(const Transform& t) {
    return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

struct KeptPoseCase {
    const char* name;
    // Acts on a chain top > middle > leaf, beside a spare parent elsewhere.
    std::function<void(Transform& top, Transform& middle, Transform& leaf, Transform& spare)> act;
};

class KeptPoseTest : public TransformTest, public ::testing::WithParamInterface<KeptPoseCase> {};

// The leaf's world position and rotation are read (and kept) before each change and after it:
// the second read is what the chain gives now, to the bit.
TEST_P(KeptPoseTest, AWorldPoseReadBeforeAChangeIsWorkedOutAgainAfterIt) {
    // Tilted turns and an uneven scale make each link of the chain count in the leaf's pose.
    parent->SetPosition({1, 2, 3});
    parent->SetRotation(Quaternion::Euler(10, 20, 30));
    Transform* middle = GameObject::Create("middle", parent)->transform();
    middle->SetLocalPosition({0, 4, 0});
    middle->SetLocalRotation(Quaternion::Euler(0, 45, 0));
    middle->SetLocalScale({2, 1, 3});
    Transform* leaf = GameObject::Create("leaf", middle)->transform();
    leaf->SetLocalPosition({1, 1, 1});
    leaf->SetLocalRotation(Quaternion::Euler(5, 0, 0));
    Transform* spare = GameObject::Create("spare")->transform();
    spare->SetPosition({-7, 0, 2});
    spare->SetRotation(Quaternion::Euler(0, 0, 60));
    // These reads matter beyond the comparison at the end: they give the leaf a pose to keep,
    // which the change must then make stale.
    const Vector3 before = leaf->position();
    const Quaternion turnedBefore = leaf->rotation();
    GetParam().act(*parent, *middle, *leaf, *spare);
    const Vector3 after = leaf->position();
    const Quaternion turnedAfter = leaf->rotation();
    const Vector3 fresh = FreshPosition(*leaf);
    const Quaternion freshTurn = FreshRotation(*leaf);
    // Tuples compare each float for exact equality, without the tolerance of ExpectNear, so even a
    // difference in the last bit fails.
    EXPECT_EQ(std::make_tuple(after.x, after.y, after.z),
              std::make_tuple(fresh.x, fresh.y, fresh.z));
    EXPECT_EQ(std::make_tuple(turnedAfter.x, turnedAfter.y, turnedAfter.z, turnedAfter.w),
              std::make_tuple(freshTurn.x, freshTurn.y, freshTurn.z, freshTurn.w));
    // Every change below moves the leaf, so a kept value would show.
    EXPECT_FALSE(after == before && turnedAfter == turnedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPoseTest,
    ::testing::Values(KeptPoseCase{"TheTopMoved",
                                   [](Transform& top, Transform&, Transform&, Transform&) {
                                       // The top goes from (1,2,3) to (0,-1,5), which shifts the
                                       // leaf by (-1,-3,2) and leaves its rotation alone.
                                       top.SetPosition({0, -1, 5});
                                   }},
                      KeptPoseCase{"TheTopTurned",
                                   [](Transform& top, Transform&, Transform&, Transform&) {
                                       top.Rotate({0, 90, 0});
                                   }},
                      KeptPoseCase{"TheMiddleScaled",
                                   [](Transform&, Transform& middle, Transform&, Transform&) {
                                       // Only the position changes here: the leaf's offset (1,1,1)
                                       // was stretched to (2,1,3) before turning and now stays
                                       // (1,1,1). A change in either position or rotation is
                                       // enough for the last check.
                                       middle.SetLocalScale({1, 1, 1});
                                   }},
                      KeptPoseCase{"TheLeafMoved",
                                   [](Transform&, Transform&, Transform& leaf, Transform&) {
                                       leaf.SetLocalPosition({0, 0, 9});
                                       leaf.SetLocalRotation(Quaternion::Euler(0, 30, 0));
                                   }},
                      KeptPoseCase{"TheMiddleReparentedInPlace",
                                   [](Transform&, Transform& middle, Transform&, Transform& spare) {
                                       // False keeps the local values, so the leaf really moves;
                                       // keeping the world pose would leave it about where it was.
                                       middle.SetParent(&spare, false);
                                   }},
                      KeptPoseCase{"TheLeafReparented",
                                   [](Transform&, Transform&, Transform& leaf, Transform& spare) {
                                       leaf.SetParent(&spare, false);
                                   }},
                      KeptPoseCase{"TheMiddleDestroyed",
                                   // A destroyed object leaves its parent at once: what hangs below
                                   // it stands where its chain now puts it.
                                   [](Transform&, Transform& middle, Transform&, Transform&) {
                                       Destroy(middle.gameObject());
                                   }}),
    [](const ::testing::TestParamInfo<KeptPoseCase>& info) { return info.param.name; });

struct WatchCase {
    const char* name;
    // Acts on the watched transform, its parent, an unrelated object and a spare parent.
    std::function<void(Transform& watched, Transform& parent, Transform& other, Transform& spare)>
        act;
    // Whether the count of watched moves must differ once the whole action is over.
    bool seen;
};

class WatchTest : public TransformTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, AMoveOfTheWatchedTransformOrAnyAboveItIsSeen) {
    Transform* watched = GameObject::Create("watched", parent)->transform();
    Transform* other = GameObject::Create("other")->transform();
    Transform* spare = GameObject::Create("spare")->transform();
    watched->Watch();
    // Read after Watch, so that only the action can account for a difference. The count is shared
    // by all transforms, hence the comparison with an earlier reading instead of a fixed number.
    const std::uint64_t before = Transform::WatchedMoves();
    GetParam().act(*watched, *parent, *other, *spare);
    EXPECT_EQ(Transform::WatchedMoves() != before, GetParam().seen);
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
                                    // The watched transform itself is not written to, and a change
                                    // of scale alone must count.
                                    p.SetLocalScale({2, 2, 2});
                                },
                                true},
                      WatchCase{"ANewParent",
                                [](Transform& w, Transform&, Transform&, Transform& spare) {
                                    // The world pose is kept by this call, yet a change of parent
                                    // counts as a move.
                                    w.SetParent(&spare);
                                },
                                true},
                      WatchCase{"TheNewParentsWrite",
                                [](Transform& w, Transform&, Transform&, Transform& spare) {
                                    w.SetParent(&spare);
                                    // Joining the new parent has already raised the count, so a
                                    // second reading is needed to show that the spare's own write
                                    // is seen too.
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
                                    // The expected true comes from the change of parent alone;
                                    // this reading separates it from the old parent's write, which
                                    // must add nothing.
                                    const std::uint64_t after = Transform::WatchedMoves();
                                    p.SetPosition({0, 4, 0});
                                    EXPECT_EQ(Transform::WatchedMoves(), after);
                                },
                                true},
                      WatchCase{"AWriteAfterTheWatchEnds",
                                [](Transform& w, Transform&, Transform&, Transform&) {
                                    w.Unwatch();
                                    w.SetPosition({0, 0, 5});
                                    // Watches again so that the test's closing Unwatch has its
                                    // partner. Neither call may change the count itself.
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
                                    // Ends the watch when the object has already left its parent,
                                    // so nothing of it may linger on w or p. If something did, the
                                    // write to p below would be counted although w is no longer
                                    // watched.
                                    below->Unwatch();
                                    w.Unwatch();
                                    p.SetPosition({1, 1, 1});
                                    w.Watch();
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
