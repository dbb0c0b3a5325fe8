/*
 * Checks how the line's size drives everything attached to it: the box collider, the two planks,
 * the animators and the end of the game. Each test starts on one plain level, changes the line
 * through AddBody and RemoveBody, then reads the result from scene objects, so state left on the
 * line carries from one step of a test to the next. Some checks follow the change at once; others
 * let frames pass first.
 */
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "presentation/FakeChild.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

class BodyChainTest : public BakiakSceneTest {
protected:
    // The level's length of 60 comes back as the end position checked in the first test.
    void SetUp() override { Load(StaticOnly({PlainLevel("Chain", 60)})); }

    BoxCollider* Box() const { return Line()->GetComponent<BoxCollider>(); }
    Transform* Body(int i) const { return Line()->GetBodies().at(i).Get(); }
    Animator* AnimatorOf(int i) const {
        return Body(i)->gameObject()->GetComponentInChildren<Animator>();
    }
    Transform* Stick(bool left) const {
        return (left ? Line()->BakiakStickL : Line()->BakiakStickR).Get();
    }
    Transform* StickTarget(bool left) const {
        // The foot that a plank hangs on is read from the Target of the FakeChild found beneath
        // the stick.
        return Stick(left)->gameObject()->GetComponentInChildren<FakeChild>(true)->Target.Get();
    }
    // Grow only adds, and loops until the size is reached. It needs someone in the line, because
    // an emptied line takes nobody and the size would stay at zero.
    void Grow(int people) {
        while (static_cast<int>(Line()->GetBodies().size()) < people) Line()->AddBody(false);
    }
};

TEST_F(BodyChainTest, ALineStartsWithOneIdlePersonAtItsOrigin) {
    h.backend.RunFrame();
    ASSERT_EQ(Line()->GetBodies().size(), 1u);
    EXPECT_EQ(Body(0)->position(), Vector3::zero());
    EXPECT_TRUE(AnimatorOf(0)->GetCurrentAnimatorStateInfo(0).IsName("Idle1"));
    EXPECT_TRUE(Stick(true)->gameObject()->activeSelf());
    EXPECT_EQ(Stick(true)->localScale().z, 1.0f);
    EXPECT_EQ(Box()->size(), Vector3(1, 1, 1));
    EXPECT_EQ(Box()->center(), Vector3(0, 0, 0.5f));
    EXPECT_EQ(Line()->GetEndLevelPos(), 60.0f);
}

TEST_F(BodyChainTest, PeopleJoin1Point2ApartInStepWithTheFrontPerson) {
    // Ten frames move the front person's clip past its start, so a newcomer whose clip began at
    // zero would fail the time comparison below.
    h.backend.RunFrames(10);
    Line()->AddBody(false);
    Line()->AddBody(false);
    EXPECT_EQ(Body(1)->localPosition(), Vector3(0, 0, -1.2f));
    EXPECT_EQ(Body(2)->localPosition(), Vector3(0, 0, -2.4f));
    const AnimatorStateInfo front = AnimatorOf(0)->GetCurrentAnimatorStateInfo(0);
    const AnimatorStateInfo joined = AnimatorOf(2)->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(joined.IsName("Run"));
    EXPECT_FLOAT_EQ(joined.normalizedTime, front.normalizedTime);
    // Both planks hang on the back person's feet.
    EXPECT_EQ(StickTarget(true)->gameObject()->tag(), "LeftFoot");
    EXPECT_TRUE(StickTarget(true)->IsChildOf(Body(2)));
    EXPECT_TRUE(StickTarget(false)->IsChildOf(Body(2)));
    EXPECT_EQ(StickTarget(false)->gameObject()->tag(), "RightFoot");
}

TEST_F(BodyChainTest, ColliderAndPlanksFollowTheLengthOfTheLine) {
    struct Case {
        int people;
        Vector3 size;
        Vector3 center;
    };
    // The depth equals the number of people and the centre is 1 - people / 2, which keeps the
    // front face at z = 1. For five people the centre is -1.5 and the half depth 2.5, so the front
    // is again 1. Counts must rise here because Grow cannot shrink the line.
    for (const Case& c : std::vector<Case>{{1, {1, 1, 1}, {0, 0, 0.5f}},
                                           {2, {1, 1, 2}, {0, 0, 0}},
                                           {5, {1, 1, 5}, {0, 0, -1.5f}},
                                           {8, {1, 1, 8}, {0, 0, -3}}}) {
        Grow(c.people);
        EXPECT_EQ(Box()->size(), c.size) << c.people;
        EXPECT_EQ(Box()->center(), c.center) << c.people;
        EXPECT_EQ(Stick(true)->localScale().z, static_cast<float>(c.people));
        EXPECT_EQ(Stick(false)->localScale().z, static_cast<float>(c.people));
    }
}

TEST_F(BodyChainTest, RemovingTheBackPersonRehangsThePlanksOnTheNext) {
    Grow(3);
    // Taken before the removal: this person is in the middle now and at the back afterwards.
    Transform* second = Body(1);
    Line()->RemoveBody();
    h.backend.RunFrame();
    ASSERT_EQ(Line()->GetBodies().size(), 2u);
    EXPECT_TRUE(StickTarget(true)->IsChildOf(second));
    EXPECT_TRUE(StickTarget(false)->IsChildOf(second));
    EXPECT_EQ(Stick(true)->localScale().z, 2.0f);
    // The search by tag covers the scene, so a removed person whose feet were still there would
    // make this three.
    EXPECT_EQ(FindGameObjectsWithTag("LeftFoot").size(), 2u);
}

TEST_F(BodyChainTest, JoiningVibratesAndLeavingAlsoSounds) {
    // Vibrations are compared with a starting count, so earlier ones do not matter.
    const int vibrations = Vibrations();
    Line()->AddBody(false);
    EXPECT_EQ(Vibrations(), vibrations + 1);
    EXPECT_EQ(SoundsPlayed("BakiakBodyRemove"), 0);
    Line()->RemoveBody();
    EXPECT_EQ(Vibrations(), vibrations + 2);
    EXPECT_EQ(SoundsPlayed("BakiakBodyRemove"), 1);
}

TEST_F(BodyChainTest, LosingTheLastPersonEndsTheGameOnce) {
    StartRun();
    ASSERT_TRUE(Line()->isPlaying);
    Line()->RemoveBody();
    // The second call meets an empty line and must add neither another removal sound nor another
    // ending; the sound counts at the end check both.
    Line()->RemoveBody();
    EXPECT_TRUE(Line()->GetBodies().empty());
    EXPECT_FALSE(Line()->isPlaying);
    EXPECT_FALSE(Stick(true)->gameObject()->activeSelf());
    EXPECT_FALSE(Stick(false)->gameObject()->activeSelf());
    // Zero people follow the same rule as other lengths: depth 0 and centre 1 - 0 / 2 = 1.
    EXPECT_EQ(Box()->size(), Vector3(1, 1, 0));
    EXPECT_EQ(Box()->center(), Vector3(0, 0, 1));
    // A person who would join the empty line ends the game instead.
    Line()->AddBody(true);
    EXPECT_TRUE(Line()->GetBodies().empty());
    ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 3.0f));
    // Three more seconds give a second ending time to show itself before the sounds are counted.
    RunSeconds(3.0f);
    EXPECT_EQ(SoundsPlayed("Lose"), 1);
    EXPECT_EQ(SoundsPlayed("BakiakBodyRemove"), 1);
}

// Where a board reaches along the road, in the world.
struct Reach {
    float back;
    float front;
};

// The two long boards the line stands on reach under every foot of the line, from the back
// person to the front one, whether people join or leave, standing or running.
TEST_F(BodyChainTest, TheClogsReachUnderEveryFootAsTheLineGrowsAndShrinks) {
    const auto boardOf = [this](bool left) {
        Transform* plank = Stick(left)->Find("Plank");
        const float z = plank->position().z;
        // Half the world scale on each side of the centre gives the ends, which takes the plank to
        // be one unit long before scaling and centred on its origin.
        const float half = plank->lossyScale().z / 2.0f;
        return std::pair{Reach{z - half, z + half}, plank->position().x};
    };
    // Feet share a tag across people, so the right one is picked by its ancestor. A body without
    // such a foot gives the origin.
    const auto footOf = [](Transform* body, const char* tag) {
        for (GameObject* foot : FindGameObjectsWithTag(tag)) {
            if (foot->transform()->IsChildOf(body)) return foot->transform()->position();
        }
        return Vector3::zero();
    };
    // The counts rise to 9 and then fall, so Grow does the work in the first three rounds and the
    // removal loop in the last two. The line never drops below one person.
    for (int people : {1, 4, 9, 3, 1}) {
        SCOPED_TRACE(people);
        Grow(people);
        while (static_cast<int>(Line()->GetBodies().size()) > people) Line()->RemoveBody();
        h.backend.RunFrames(2);
        for (bool left : {true, false}) {
            const auto [board, x] = boardOf(left);
            const char* tag = left ? "LeftFoot" : "RightFoot";
            const Vector3 back = footOf(Body(people - 1), tag);
            const Vector3 front = footOf(Body(0), tag);
            // The comparisons are strict: a board that ends exactly at a foot's position fails.
            EXPECT_LT(board.back, back.z);
            EXPECT_GT(board.front, front.z);
            EXPECT_NEAR(x, front.x, 0.05f);
        }
        EXPECT_TRUE(Stick(true)->gameObject()->activeInHierarchy());
    }
}

}  // namespace
}  // namespace Tavoro::Bakiak
