/*
 * Checks how a wall is divided into bricks, what each brick is built as, and how the wall comes
 * down. Layout is pure arithmetic and is tested without a scene. The other cases instantiate a
 * wall from a template under a Harness, and its bricks become children in layout order, so tests
 * reach them by index.
 */
#include <vector>

#include <gtest/gtest.h>

#include "games/balapkarung/BricksMaker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/Harness.h"

namespace Tavoro::BalapKarung {
namespace {

struct Size {
    float width;
    float height;
    float brickWidth;
    float brickHeight;
};

// A wall as a level template places it: sized before it wakes, at its spot.
GameObject* BuildWall(const Size& size, const Vector3& at, const Quaternion& turn) {
    const Template wall("Wall", [size] {
        // The sizes are set inside the builder because the bricks already exist when Instantiate
        // returns; setting them afterwards would be too late.
        GameObject* object = GameObject::Create("Wall");
        auto* maker = object->AddComponent<BricksMaker>();
        maker->Width = size.width;
        maker->Height = size.height;
        maker->BrickWidth = size.brickWidth;
        maker->BrickHeight = size.brickHeight;
        return object;
    });
    return Instantiate(wall, at, turn);
}

TEST(BricksMakerTest, BricksFillTheWallRowByRowFromTheBottomLeft) {
    struct Case {
        const char* what;
        Size size;
        std::vector<Vector3> centres;  // from the anchor
        Vector3 brick;
    };
    // Only whole bricks are counted, then they are stretched to fill the wall. A width of 2.5
    // holds two bricks of 1, so each becomes 1.25 wide, with centres at -1.25 + 0.625 = -0.625 and
    // at 0.625. A height of 0.4 holds no brick of 0.5, so nothing is laid. The anchor is the
    // middle of the bottom edge.
    const std::vector<Case> cases = {
        {"3 x 1 of 1 x 0.5",
         {3, 1, 1, 0.5f},
         {{-1, 0.25f, 0},
          {0, 0.25f, 0},
          {1, 0.25f, 0},
          {-1, 0.75f, 0},
          {0, 0.75f, 0},
          {1, 0.75f, 0}},
         {1, 0.5f, 0.5f}},
        {"2.5 wide of 1",
         {2.5f, 1, 1, 1},
         {{-0.625f, 0.5f, 0}, {0.625f, 0.5f, 0}},
         {1.25f, 1, 0.5f}},
        {"lower than a brick", {3, 0.4f, 1, 0.5f}, {}, {}},
        {"narrower than a brick", {0.5f, 1, 1, 0.5f}, {}, {}},
    };
    const Vector3 anchor(2, 1, 30);
    for (const Case& c : cases) {
        const auto bricks = BricksMaker::Layout(anchor, c.size.width, c.size.height,
                                                c.size.brickWidth, c.size.brickHeight);
        ASSERT_EQ(bricks.size(), c.centres.size()) << c.what;
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            EXPECT_EQ(bricks[i].centre, anchor + c.centres[i]) << c.what << " brick " << i;
            EXPECT_EQ(bricks[i].size, c.brick) << c.what;
        }
    }
}

TEST(BricksMakerTest, EachBrickIsALightFloatingBoxTaggedBoxAlongTheWorldAxes) {
    Harness harness;
    const Quaternion turn = Quaternion::Euler(0, 30, 0);
    GameObject* wall = BuildWall({3, 1, 1, 0.5f}, {0, 0, 10}, turn);
    ASSERT_EQ(wall->transform()->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        Transform* brick = wall->transform()->GetChild(i);
        EXPECT_TRUE(brick->gameObject()->CompareTag("Box"));
        auto* body = brick->gameObject()->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass(), 0.1f);
        // Without gravity a brick hangs in place, yet as a body that is not kinematic it can still
        // be pushed.
        EXPECT_FALSE(body->useGravity());
        EXPECT_FALSE(body->isKinematic());
        EXPECT_NE(brick->gameObject()->GetComponent<BoxCollider>(), nullptr);
        EXPECT_LT(Quaternion::Angle(brick->rotation(), Quaternion::identity()), 0.01f);
        const Vector3 scale = brick->lossyScale();
        EXPECT_NEAR(scale.x, 1.0f, 1e-4f);
        EXPECT_NEAR(scale.y, 0.5f, 1e-4f);
    }
    // If the row followed the wall's 30 degree turn, this brick would be at about x -0.87. At -1
    // the row lies along the world's x axis.
    EXPECT_NEAR(wall->transform()->GetChild(0)->position().x, -1.0f, 1e-4f);
}

TEST(BricksMakerTest, AStandingWallStaysAndAReleasedOneFallsOnce) {
    Harness harness;
    GameObject* wall = BuildWall({3, 1, 1, 0.5f}, {0, 5, 10}, Quaternion::identity());
    auto* maker = wall->GetComponent<BricksMaker>();
    const Vector3 top = wall->transform()->GetChild(5)->position();
    // Two seconds of physics must not shift the top right brick, the last of the six, so the wall
    // stands without anything holding it.
    harness.backend.RunSeconds(2.0f);
    EXPECT_EQ(wall->transform()->GetChild(5)->position(), top);
    maker->Destroy();
    EXPECT_TRUE(maker->Destroyed);
    harness.backend.RunSeconds(0.5f);
    // Half a second of free fall at 9.81 covers about 1.2 units, so the limit of 0.5 leaves room
    // for the step size.
    EXPECT_LT(wall->transform()->GetChild(5)->position().y, top.y - 0.5f);
    maker->Destroy();
    EXPECT_TRUE(maker->Destroyed);
}

TEST(BricksMakerTest, SizesThatMakeNoSenseBuildNothingWithALogLine) {
    struct Case {
        const char* what;
        Size size;
        const char* logged;
    };
    // The first two sizes are refused for their sign. The third is positive but would need 3 /
    // 0.0001 = 30000 columns in two rows, far beyond the limit of 400.
    const std::vector<Case> cases = {
        {"no width", {0, 1, 1, 0.5f}, "not a positive number"},
        {"negative brick", {3, 1, -1, 0.5f}, "not a positive number"},
        {"dust", {3, 1, 0.0001f, 0.5f}, "needs more than 400 bricks"},
    };
    for (const Case& c : cases) {
        // A new harness for each case starts with an empty log, so a count of one means that this
        // wall logged its message exactly once.
        Harness harness;
        GameObject* wall = BuildWall(c.size, Vector3::zero(), Quaternion::identity());
        EXPECT_EQ(wall->transform()->childCount(), 0) << c.what;
        EXPECT_EQ(harness.log.Count(c.logged), 1) << c.what;
    }
}

}  // namespace
}  // namespace Tavoro::BalapKarung
