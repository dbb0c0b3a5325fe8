/*
 * Checks how racers answer touches: hops off the road, pushes from gates, walls that fall, coins
 * and the finish line. Most tests set a racer's state, call its collision or trigger handler
 * directly with a made-up contact, and read the velocity, score or sound count at once, so no
 * physics step blurs the numbers. Only the loose brick test leaves the contacts to the running
 * simulation. Handlers that depend on the race being on need IsPlaying set first, because loading
 * alone does not start it.
 */
#include <cmath>
#include <vector>

#include "core/GameData.h"
#include "games/balapkarung/BricksMaker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/CameraController.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"

namespace Tavoro::BalapKarung {
namespace {

// Objects used only as contact partners stand here, 100 units to the side of the racers' lanes at
// x = -1.25 and 1.25, so the simulation does not bring them into touch by itself.
constexpr Vector3 kFar(100.0f, 0.0f, 0.0f);

// Frames of 1/32 s, a time floats add up exactly.
constexpr float kFrame = 1.0f / 32.0f;

class CharacterTest : public BalapKarungSceneTest {
protected:
    CharacterTest() : BalapKarungSceneTest(kFrame) {}
    void SetUp() override {
        Load(StaticOnly({PlainLevel("Flat", 40.0f)}));
        // One frame runs on the loaded scene, so each test begins from a scene that has already
        // been updated once.
        h.backend.RunFrame();
    }

    Rigidbody& BodyOf(Character& racer) const { return *racer.GetComponent<Rigidbody>(); }
    // Replaces the whole rotation, so leans do not add up from case to case. Positive degrees tip
    // the racer's up vector towards +z: 60 gives about (0, 0.5, 0.87).
    void Lean(Character& racer, float degrees) const {
        racer.transform()->SetRotation(Quaternion::AngleAxis(degrees, Vector3::right()));
    }
    // A road contact under the racer, as the physics step would report it.
    Collision RoadContact(Character& racer) {
        // The road object is made on the first call and shared by later ones; only the contact
        // point is worked out anew from where the racer is.
        if (!road_) road_ = Tagged("Road", kFar);
        return ContactWith(road_.Get(), racer.transform()->position() - Vector3(0, 0.95f, 0),
                           Vector3::up());
    }

    Ref<GameObject> road_;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
}

TEST_F(CharacterTest, AHopLeavesAlongTheLeanAndTheRoad) {
    struct Case {
        float lean;
        Vector3 velocity;
    };
    // The numbers match a hop of speed 8 halfway between the lean and the road's normal, plus half
    // the forward speed of 2. Upright, that is 8 up and 1 forward. At 60 degrees the hop points 30
    // degrees forward: 8 * cos 30 = 6.93 up, and 8 * sin 30 + 1 = 5 forward. The falling speed of
    // 3 leaves no trace.
    const std::vector<Case> cases = {
        {0.0f, {0.0f, 8.0f, 1.0f}},
        {60.0f, {0.0f, 6.93f, 5.0f}},
    };
    Player& racer = *Racer();
    racer.IsPlaying = true;
    for (const Case& c : cases) {
        Lean(racer, c.lean);
        BodyOf(racer).SetVelocity({0.0f, -3.0f, 2.0f});
        racer.Jump(RoadContact(racer), 1.0f);
        ExpectNear(BodyOf(racer).velocity(), c.velocity);
    }
}

TEST_F(CharacterTest, ARacerThatIsNotPlayingDoesNotHop) {
    Player& racer = *Racer();
    // A hop would turn the falling -3 into an upward speed, so finding the same velocity
    // afterwards shows that the touch was ignored.
    BodyOf(racer).SetVelocity({0.0f, -3.0f, 2.0f});
    racer.OnBaseCollisionEnter(RoadContact(racer));
    ExpectNear(BodyOf(racer).velocity(), {0.0f, -3.0f, 2.0f});
    EXPECT_EQ(SoundsPlayed("KarungJump"), 0);
}

TEST_F(CharacterTest, TouchingSomethingWithTheTopTurnsTheRacerBack) {
    Player& racer = *Racer();
    racer.IsPlaying = true;
    // The normal points down, as if the road were above the racer. The upright racer is tipped to
    // 15 degrees backward, and the touch still counts as a hop for the sound.
    racer.Jump(ContactWith(Tagged("Road", kFar), racer.transform()->position(), Vector3::down()),
               1.0f);
    EXPECT_NEAR(LeanOf(racer), -15.0f, 0.01f);
    EXPECT_EQ(SoundsPlayed("KarungJump"), 1);
}

TEST_F(CharacterTest, AGateAheadThrowsTheRacerBackAndOneBehindThrowsItOn) {
    struct Case {
        float contactZ;
        float zVelocity;
    };
    // The gate changes the forward speed by 5, away from the contact: 2 - 5 = -3 when it is ahead,
    // 2 + 5 = 7 when it is behind. The normal is the same in both cases, so the side has to come
    // from the contact's position.
    const std::vector<Case> cases = {{0.5f, -3.0f}, {-0.5f, 7.0f}};
    GameObject* gate = Tagged("PushbackGate", kFar);
    for (AI* racer : {Opponent()}) {
        for (const Case& c : cases) {
            BodyOf(*racer).SetVelocity({0.0f, 1.0f, 2.0f});
            const Vector3 at = racer->transform()->position() + Vector3(0, 0, c.contactZ);
            racer->OnBaseCollisionEnter(ContactWith(gate, at, Vector3::back()));
            ExpectNear(BodyOf(*racer).velocity(), {0.0f, 1.0f, c.zVelocity});
        }
    }
}

// Resting on the road, a racer tries again every tenth of a second; a new touch hops at once
// and starts the count again.
TEST_F(CharacterTest, ARacerOnTheRoadHopsAgainEveryTenthOfASecond) {
    Player& racer = *Racer();
    racer.IsPlaying = true;
    const Collision road = RoadContact(racer);
    int hops = 0;
    const auto step = [&](bool begins) {
        // Clearing the velocity before each call means that an upward speed afterwards can only
        // come from that call, so each hop is counted once.
        BodyOf(racer).SetVelocity(Vector3::zero());
        begins ? racer.OnBaseCollisionEnter(road) : racer.OnBaseCollisionStay(road);
        hops += BodyOf(racer).velocity().y > 0.0f ? 1 : 0;
    };
    // Each persisting step adds a steady frame's time: the fourth reaches a tenth of a second.
    for (int i = 0; i < 3; ++i) step(false);
    // Three frames make 0.09375 s, just short of a tenth; the fourth makes 0.125 s and passes it.
    EXPECT_EQ(hops, 0);
    EXPECT_FLOAT_EQ(racer.GroundedTime, 3 * kFrame);
    step(false);
    EXPECT_EQ(hops, 1);
    EXPECT_EQ(racer.GroundedTime, 0.0f);
    for (int i = 0; i < 2; ++i) step(false);
    // The two steps before this left 0.0625 s on the count. The new touch hops without waiting and
    // clears it, so three more steps stay short again and the fourth hops.
    step(true);
    EXPECT_EQ(hops, 2);
    EXPECT_EQ(racer.GroundedTime, 0.0f);
    for (int i = 0; i < 3; ++i) step(false);
    EXPECT_EQ(hops, 2);
    step(false);
    EXPECT_EQ(hops, 3);
}

TEST_F(CharacterTest, AStandingWallFallsOnceAndAFallenOneIsOnlyPushed) {
    const Template wallTemplate("Wall", [] {
        GameObject* object = GameObject::Create("Wall");
        auto* maker = object->AddComponent<BricksMaker>();
        maker->Width = 3.0f;
        maker->BrickHeight = 0.5f;
        return object;
    });
    GameObject* wallObject = Instantiate(wallTemplate, {0.0f, 0.0f, 20.0f}, Quaternion::identity());
    auto* wall = wallObject->GetComponent<BricksMaker>();
    // The child lookups below rely on these six bricks, so a wrong count stops the test here.
    ASSERT_EQ(wallObject->transform()->childCount(), 6);
    Player& racer = *Racer();
    GameObject* left = wallObject->transform()->GetChild(0)->gameObject();
    GameObject* right = wallObject->transform()->GetChild(2)->gameObject();
    // The racer is not playing and the touch is a persisting one, yet the wall falls: neither a
    // running race nor a fresh touch is required.
    racer.OnBaseCollisionStay(ContactWith(left, left->transform()->position(), Vector3::back()));
    EXPECT_TRUE(wall->Destroyed);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(wallObject->transform()->GetChild(i)->GetComponent<Rigidbody>()->useGravity());
    }
    ExpectNear(left->GetComponent<Rigidbody>()->velocity(), {-1.0f, 0.0f, 0.0f});
    racer.OnBaseCollisionStay(ContactWith(right, right->transform()->position(), Vector3::back()));
    racer.OnBaseCollisionStay(ContactWith(right, right->transform()->position(), Vector3::back()));
    // One touch left the left brick at -1 and two touches leave this one at 2, which fits one unit
    // of sideways speed per touch. No frame runs in between, so gravity has not yet added any
    // fall.
    ExpectNear(right->GetComponent<Rigidbody>()->velocity(), {2.0f, 0.0f, 0.0f});
    EXPECT_TRUE(wall->Destroyed);
}

// A brick of a burst wall lying along the road, with the racer resting on it and leaning
// forward: the brick's top is ground to hop off, so the racer goes on.
TEST_F(CharacterTest, ARacerRestingOnALooseBrickHopsOn) {
    GameObject* brick = Tagged(BricksMaker::kBrickTag, {-1.25f, 0.25f, 10.0f});
    // The quarter turn lays the 1.5 long side along z. With its centre at 0.25 and a height of
    // 0.5, the brick spans from 0 to 0.5 above the road.
    brick->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));
    brick->transform()->SetLocalScale({1.5f, 0.5f, 0.5f});
    brick->AddComponent<BoxCollider>();
    brick->AddComponent<Rigidbody>()->SetMass(BricksMaker::kBrickMass);
    Player& racer = *Racer();
    racer.IsPlaying = true;
    racer.transform()->SetPositionAndRotation({-1.25f, 1.3f, 10.0f},
                                              Quaternion::AngleAxis(40.0f, Vector3::right()));
    BodyOf(racer).SetVelocity(Vector3::zero());
    h.backend.RunSeconds(3.0f);
    // Starting at rest at z = 10, the racer has to gain more than five units in three seconds; one
    // stuck on the brick would stay near 10.
    EXPECT_GT(racer.transform()->position().z, 15.0f);
}

TEST_F(CharacterTest, TheFirstRacerHomeDancesAndOnlyThePlayerScores) {
    // A starting score other than zero shows that the finish adds to the total: the opponent
    // leaves 100 alone, and the player's arrival adds 40 for a finish at 40, with nothing for the
    // extra 0.7.
    Data().BalapKarungMainScore = 100;
    GameObject* finish = Tagged("FinishLine", kFar);
    Player& racer = *Racer();
    AI& opponent = *Opponent();
    racer.IsPlaying = opponent.IsPlaying = true;
    opponent.transform()->SetPosition({1.25f, 1.0f, 40.3f});
    opponent.OnBaseTriggerEnter(TriggerOf(finish));
    // The animator needs a frame to enter the state that the finish asked for before its name is
    // read.
    h.backend.RunFrame();
    EXPECT_EQ(StateOf(opponent), "Dance");
    EXPECT_TRUE(Level()->HasWinner);
    EXPECT_EQ(Data().BalapKarungMainScore, 100);
    EXPECT_FALSE(Level()->WinShowRoutine);
    racer.transform()->SetPosition({-1.25f, 1.0f, 40.7f});
    racer.OnBaseTriggerEnter(TriggerOf(finish));
    h.backend.RunFrame();
    const std::string state = StateOf(racer);
    EXPECT_TRUE(state == "Lose1" || state == "Lose2") << state;
    EXPECT_EQ(Data().BalapKarungMainScore, 140);
    // The player came second and plays a losing animation, yet the win routine starts: it depends
    // on the player getting home, not on being first.
    EXPECT_TRUE(Level()->WinShowRoutine);
    EXPECT_EQ(Vibrations(), 1);
    for (Character* finished :
         {static_cast<Character*>(&racer), static_cast<Character*>(&opponent)}) {
        EXPECT_FALSE(finished->IsPlaying);
        EXPECT_FALSE(finished->Karung->activeSelf());
        EXPECT_EQ(BodyOf(*finished).constraints(), 114);
        ExpectNear(finished->transform()->forward(), Vector3::back());
    }
    auto* rig = FindObjectOfType<CameraController>();
    EXPECT_EQ(rig->TargetOffset, rig->WinOffset);
}

TEST_F(CharacterTest, ARacerNotPlayingIgnoresTheFinish) {
    GameObject* finish = Tagged("FinishLine", kFar);
    Racer()->OnBaseTriggerEnter(TriggerOf(finish));
    Opponent()->OnBaseTriggerEnter(TriggerOf(finish));
    EXPECT_FALSE(Level()->HasWinner);
    EXPECT_TRUE(Racer()->Karung->activeSelf());
    EXPECT_FALSE(Level()->WinShowRoutine);
}

TEST_F(CharacterTest, ACoinTheOpponentTouchesIsGoneForNothing) {
    GameObject* coin = Tagged("Coin", kFar);
    // The opponent goes first while the counters are still zero, so the single coin, item and
    // sound found later belong to the player alone. Neither racer is playing, so coins, unlike the
    // finish, do not require a running race.
    Opponent()->OnBaseTriggerEnter(TriggerOf(coin));
    EXPECT_TRUE(coin->IsDestroyed());
    EXPECT_EQ(Level()->CollectedCoin, 0);
    EXPECT_TRUE(Level()->ItemCollects.empty());
    EXPECT_EQ(SoundsPlayed("CoinCollect"), 0);
    GameObject* second = Tagged("Coin", kFar);
    Racer()->OnBaseTriggerEnter(TriggerOf(second));
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Level()->CollectedCoin, 1);
    EXPECT_EQ(Level()->ItemCollects.size(), 1u);
    EXPECT_EQ(SoundsPlayed("CoinCollect"), 1);
}

}  // namespace
}  // namespace Tavoro::BalapKarung
