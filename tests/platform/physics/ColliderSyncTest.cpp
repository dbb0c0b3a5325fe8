/*
 * Changes transforms, parents, colliders and active state from outside the physics code, then asks
 * ray casts and simulation steps whether they see the new world. The fixture builds a static piece
 * under a track, and an empty spare object to hang things on. Many checks cast straight after a
 * change, with no frame in between, so the cast itself has to bring the physics world up to date.
 * Others run frames to see bodies wake, fall, or report contacts after what they touched has moved
 * or gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsProbe.h"

namespace {

// What game code does to the world reaches Bullet before the next step and the next ray cast,
// however it was done, while the colliders nobody touched are left as they are.
class ColliderSyncTest : public ::testing::Test {
protected:
    // The piece is centred at x = 3 with size (2, 1, 2), so it covers x from 2 to 4 and its top is
    // at 0.5. The numbers in the tests below follow from this. The frames at the end let the
    // physics take all of it in before a test changes something.
    void SetUp() override {
        // A body resting on its own floor far away keeps the steps busy.
        MakeFloor("far floor", 0.0f, Vector3(4, 1, 4))->transform()->SetPosition({50, -0.5f, 0});
        MakeBox("far box", Vector3(50, 0.5f, 0));
        track = GameObject::Create("track");
        piece = GameObject::Create("piece", track->transform());
        piece->transform()->SetLocalPosition(Vector3(3, 0, 0));
        piece->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 2));
        spare = GameObject::Create("spare");
        spare->transform()->SetPosition(Vector3(-5, 0, 0));
        backend.RunFrames(3);
    }

    // The object a ray straight down at x meets, and the height it meets it at.
    std::string HitBelow(float x, float* height = nullptr) {
        RaycastHit hit;
        // A miss gives an empty name and leaves the height untouched. The ray starts at y = 10, so
        // whatever lies above that is not seen.
        if (!Physics::Raycast(Vector3(x, 10, 0), Vector3::down(), hit)) return "";
        if (height) *height = hit.point.y;
        return hit.collider->gameObject()->name();
    }

    Engine engine;
    // Holds on to the engine, so it is declared after it and destroyed before it.
    HeadlessBackend backend{engine, 0.02f};
    GameObject* track = nullptr;
    GameObject* piece = nullptr;
    GameObject* spare = nullptr;
};

// One way of changing a static collider, with the places where rays must and must not meet it
// afterwards. The name becomes the suffix of the test's name.
struct StaticChange {
    const char* name;
    std::function<void(GameObject& track, GameObject& piece, GameObject& spare)> act;
    float x;        // where a ray down should now meet the piece
    float top;      // at this height
    float vacated;  // where it should meet nothing
};

class StaticChangeTest : public ColliderSyncTest,
                         public ::testing::WithParamInterface<StaticChange> {};

TEST_P(StaticChangeTest, ReachesBulletBeforeTheNextCastAndTheNextStep) {
    // Confirms the starting point; without it, an empty spot later on would prove nothing.
    ASSERT_EQ(HitBelow(3), "piece");
    GetParam().act(*track, *piece, *spare);
    float height = 0;
    // No frame has run since the change, so a cast against the state of the last step would still
    // find the piece in its old place.
    EXPECT_EQ(HitBelow(GetParam().x, &height), "piece");
    EXPECT_NEAR(height, GetParam().top, 1e-3f);
    EXPECT_EQ(HitBelow(GetParam().vacated), "");
    // And still so after steps in which nothing else changed it.
    backend.RunFrames(3);
    EXPECT_EQ(HitBelow(GetParam().x), "piece");
    EXPECT_EQ(HitBelow(GetParam().vacated), "");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticChangeTest,
    ::testing::Values(StaticChange{"ParentMoved",
                                   [](GameObject& track, GameObject&, GameObject&) {
                                       // The track's 5 plus the piece's local 3 gives 8.
                                       track.transform()->SetPosition(Vector3(5, 0, 0));
                                   },
                                   8, 0.5f, 3},
                      StaticChange{"ParentTurned",
                                   [](GameObject& track, GameObject&, GameObject&) {
                                       // Half a turn about the vertical axis takes the local
                                       // offset from 3 to -3.
                                       track.transform()->SetRotation(Quaternion::Euler(0, 180, 0));
                                   },
                                   -3, 0.5f, 3},
                      StaticChange{"ParentScaled",
                                   [](GameObject& track, GameObject&, GameObject&) {
                                       // Scale reaches both the offset and the box: the centre
                                       // goes from 3 to 6, the top from 0.5 to 1.0, and the piece
                                       // now covers x from 4 to 8, which leaves 3 empty.
                                       track.transform()->SetLocalScale(Vector3(2, 2, 2));
                                   },
                                   6, 1.0f, 3},
                      StaticChange{"ParentsParentMoved",
                                   [](GameObject& track, GameObject&, GameObject& spare) {
                                       // Passing false keeps the local offsets and not the world
                                       // position. The change then comes from two levels up: -10 +
                                       // 0 + 3 = -7.
                                       track.transform()->SetParent(spare.transform(), false);
                                       spare.transform()->SetPosition(Vector3(-10, 0, 0));
                                   },
                                   -7, 0.5f, 3},
                      StaticChange{"ReparentedElsewhere",
                                   [](GameObject&, GameObject& piece, GameObject& spare) {
                                       // The piece keeps its local 3 under the spare at -5 and so
                                       // jumps to -2.
                                       piece.transform()->SetParent(spare.transform(), false);
                                   },
                                   -2, 0.5f, 3},
                      StaticChange{"Resized",
                                   [](GameObject&, GameObject& piece, GameObject&) {
                                       // The new width covers x from -1 to 7. A ray at 6.5 misses
                                       // the old box, which ended at 4, and one at 8 shows that
                                       // the new box did not grow too far.
                                       piece.GetComponent<BoxCollider>()->SetSize(Vector3(8, 3, 2));
                                   },
                                   6.5f, 1.5f, 8},
                      StaticChange{"CentreMoved",
                                   [](GameObject&, GameObject& piece, GameObject&) {
                                       // The transform stays where it is and the shape alone
                                       // shifts, to 3 + 3 = 6.
                                       piece.GetComponent<BoxCollider>()->SetCenter(
                                           Vector3(3, 0, 0));
                                   },
                                   6, 0.5f, 3},
                      StaticChange{"DisabledAndEnabledElsewhere",
                                   [](GameObject&, GameObject& piece, GameObject&) {
                                       // The move happens while the collider is out of the world,
                                       // so enabling it must use the current transform and not the
                                       // place it was last known at.
                                       piece.GetComponent<BoxCollider>()->SetEnabled(false);
                                       piece.transform()->SetLocalPosition(Vector3(-3, 0, 0));
                                       piece.GetComponent<BoxCollider>()->SetEnabled(true);
                                   },
                                   -3, 0.5f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderSyncTest, AStaticColliderTakenAwayIsGoneForCastsAndSteps) {
    piece->GetComponent<BoxCollider>()->SetEnabled(false);
    // Cast without a frame after disabling, and again below after enabling, since both must take
    // effect at once.
    EXPECT_EQ(HitBelow(3), "");
    piece->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(HitBelow(3), "piece");
    // Here the parent is switched off, and the piece has to vanish although its own collider was
    // not touched.
    track->SetActive(false);
    backend.RunFrame();
    EXPECT_EQ(HitBelow(3), "");
    track->SetActive(true);
    EXPECT_EQ(HitBelow(3), "piece");
    // Destroying the parent takes the piece along, and casts must miss it before the frame ends.
    Destroy(track);
    EXPECT_EQ(HitBelow(3), "");
}

TEST_F(ColliderSyncTest, ABodyOnAStaticPieceFallsWhenThePiecesParentMovesAway) {
    // A unit box centred at 1.0 stands exactly on the piece's top at 0.5.
    GameObject* box = MakeBox("box", Vector3(3, 1.0f, 0));
    backend.RunFrames(150);
    ASSERT_NEAR(box->transform()->position().y, 1.0f, 0.02f);
    // The body has to be asleep for this test to mean anything: a sleeping body is not simulated,
    // so the departure of its support must wake it.
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    // Moved sideways along z, the piece leaves the box standing over nothing.
    track->transform()->SetPosition(Vector3(0, 0, 10));
    backend.RunFrames(30);
    EXPECT_LT(box->transform()->position().y, 0.0f);
}

TEST_F(ColliderSyncTest, AStaticColliderPutUnderABodyMovesWithItAndOneTakenOutStays) {
    GameObject* cart = MakeBox("cart", Vector3(3, 5, 0));
    // Keeps the piece where it is in the world, five metres below the cart, unlike the calls that
    // pass false.
    piece->transform()->SetParent(cart->transform());
    // The cart falls onto nothing: its new part goes with it.
    backend.RunFrames(10);
    const float cartY = cart->transform()->position().y;
    ASSERT_LT(cartY, 4.9f);
    // Beside the cart's own box, a ray meets the piece, five metres below the cart.
    RaycastHit hit;
    // At x = 3.8 the ray passes the cart's box, which ends at 3.5, and still meets the piece,
    // which ends at 4.
    ASSERT_TRUE(Physics::Raycast(Vector3(3.8f, 10, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, piece->GetComponent<BoxCollider>());
    // The hit names the piece's own collider but the cart's body, because the piece is now part of
    // that body.
    EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
    // The piece's centre is 5 below the cart and its top half a metre higher, hence 4.5.
    EXPECT_NEAR(hit.point.y, cartY - 4.5f, 1e-3f);

    // Back under the track it is static again, where it was let go.
    piece->transform()->SetParent(track->transform());
    // Read before the frames run, so any drift of the released piece in them would show.
    const float pieceY = piece->transform()->position().y;
    backend.RunFrames(10);
    ASSERT_TRUE(Physics::Raycast(Vector3(3.8f, 10, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, piece->GetComponent<BoxCollider>());
    // No body in the hit means that the collider is static again.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, pieceY + 0.5f, 1e-3f);
}

TEST_F(ColliderSyncTest, AKinematicBodyMovedByScriptGoesWhereItIsPutAndMeetsWhatIsThere) {
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->SetPosition(Vector3(0, 10, 0));
    BoxCollider* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<PhysicsProbe>();
    GameObject* lift = MakeBox("lift", Vector3(-6, 10, 0));
    // A kinematic body is not pulled down by gravity, so its place comes from the script alone.
    lift->GetComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 12; ++i) {
        // The lift goes from x = -6 to x = 5 in steps of one metre and passes through the trigger
        // around x = 0.
        lift->transform()->SetPosition(Vector3(-6.0f + i, 10, 0));
        backend.RunFrame();
        // Compared exactly: whole numbers of this size have no rounding error in a float, so any
        // difference would mean that the simulation had moved the body.
        EXPECT_EQ(lift->GetComponent<Rigidbody>()->position().x, -6.0f + i);
    }
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneProbe->Count("TriggerExit"), 1);
}

TEST_F(ColliderSyncTest, TeleportingASleepingBodyWakesItWhereItWasPut) {
    GameObject* box = MakeBox("box", Vector3(3, 1.0f, 0));
    backend.RunFrames(150);
    Rigidbody* body = box->GetComponent<Rigidbody>();
    // Only a body that is asleep can show that setting its position wakes it.
    ASSERT_TRUE(body->IsSleeping());
    box->transform()->SetPosition(Vector3(-2, 6, 0));
    backend.RunFrame();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(body->position().x, -2.0f, 1e-4f);
    // Already below 6 after one frame, so the body was both moved and simulated in that frame.
    EXPECT_LT(body->position().y, 6.0f);
    backend.RunFrames(60);
    EXPECT_LT(box->transform()->position().y, 0.0f);
}

TEST_F(ColliderSyncTest, AStaticPieceDestroyedInsideAContactCallbackIsGoneAtOnce) {
    // Starts half a metre above its resting height of 1.0, so the contact begins during the run
    // and not at the start.
    GameObject* box = MakeBox("box", Vector3(3, 1.5f, 0));
    // The destruction happens while contacts are being delivered, which must cope with one side of
    // the contact vanishing during the call.
    box->AddComponent<PhysicsProbe>()->react = [](const std::string& kind, Collider& other) {
        if (kind == "CollisionEnter") Destroy(other.gameObject());
    };
    backend.RunFrames(60);
    // With the piece gone, the falling box is the first thing below the ray.
    EXPECT_EQ(HitBelow(3), "box");
    // The end of the contact is still reported, although the other object no longer exists in the
    // world.
    EXPECT_EQ(box->GetComponent<PhysicsProbe>()->Count("CollisionExit"), 1);
    EXPECT_LT(box->transform()->position().y, 0.0f);
}

// Contact delivery keeps each object's hearing components while the world's structure stands.
TEST_F(ColliderSyncTest, AComponentAddedToASilentObjectHearsTheTouchGoOnAndEnd) {
    GameObject* box = MakeBox("box", Vector3(3, 1.0f, 0));
    // The touch begins in these frames, while the piece has nobody to hear it.
    backend.RunFrames(5);
    auto* pieceProbe = piece->AddComponent<PhysicsProbe>();
    backend.RunFrames(3);
    // The start of the touch is not repeated for a late listener; it joins with one stay for each
    // of the three frames.
    EXPECT_EQ(pieceProbe->Count("CollisionEnter"), 0);
    EXPECT_EQ(pieceProbe->Count("CollisionStay"), 3);
    Destroy(box);
    backend.RunFrame();
    EXPECT_EQ(pieceProbe->Count("CollisionExit"), 1);
}

TEST_F(ColliderSyncTest, EveryHearingComponentOfAnObjectHearsAndADestroyedOneNoLonger) {
    GameObject* box = MakeBox("box", Vector3(3, 1.0f, 0));
    std::vector<PhysicsProbe*> probes;
    for (int i = 0; i < 5; ++i) probes.push_back(box->AddComponent<PhysicsProbe>());
    // The first destroys the third when the touch goes on for the second time, before the
    // third hears it; the third is freed with the frame, so it counts out here.
    int firstStays = 0;
    int thirdStays = 0;
    probes[0]->react = [&](const std::string& kind, Collider&) {
        if (kind == "CollisionStay" && ++firstStays == 2) Destroy(probes[2]);
    };
    probes[2]->react = [&](const std::string& kind, Collider&) {
        thirdStays += kind == "CollisionStay";
    };
    // Four frames bring one enter and three stays. The third probe hears the first stay, then is
    // destroyed during the second before its own turn, so it ends with one.
    backend.RunFrames(4);
    // Index 2 is left out because that probe has been freed and its pointer must not be read.
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        EXPECT_EQ(probes[i]->Count("CollisionEnter"), 1);
        EXPECT_EQ(probes[i]->Count("CollisionStay"), 3);
    }
    EXPECT_EQ(thirdStays, 1);
}

}  // namespace
