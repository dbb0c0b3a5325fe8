/*
 * Steps the game frame by frame to check what a numbered block does to the line of people meeting
 * it: how it looks, how many people it takes, and when touching it costs nothing. Block tests load
 * a level with one block, grow the line where they need more people, start the run with a press
 * and step frames until the push begins or ends. They then read the people, the block and the
 * menus from the live scene. Cost and side contact are repeated at four frame rates. The last test
 * stands apart and checks that the ground follows its target.
 */
#include <string>
#include <vector>

#include "games/bakiak/Ground.h"
#include "games/bakiak/MainObstacle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

constexpr float kBlockZ = 12.0f;

// The default width of 5 spans the road, so the line cannot get by without pushing. A narrower
// block set off centre leaves room beside it: width 1 at x 2 covers only 1.5 to 2.5.
LevelData OneBlock(int count, float width = 5.0f, float x = 0.0f) {
    LevelData level = PlainLevel("Block", 80);
    level.obstacles = {{x, kBlockZ, width, count}};
    return level;
}

// The helpers look things up on every call instead of keeping pointers, because a used-up block
// disappears and a test may load more than one level. Skin, Tint and Count go through Block()
// without a null check, so they may be called only while the block exists.
class ObstacleTest : public BakiakSceneTest {
protected:
    explicit ObstacleTest(float frameTime = 0.02f) : BakiakSceneTest(frameTime) {}
    MainObstacle* Block() const { return FindObjectOfType<MainObstacle>(); }
    SkinnedMeshRenderer* Skin() const {
        return Block()->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>();
    }
    // The tint is read from the renderer's property block, which overrides the material for this
    // renderer only. A colour written to the material itself would not show up here.
    Color Tint() const {
        MaterialPropertyBlock block;
        Skin()->GetPropertyBlock(block);
        return block.GetColor("_Color");
    }
    std::string Count() const {
        return Block()->gameObject()->GetComponentInChildren<Text>()->text();
    }
    int People() const { return static_cast<int>(Line()->GetBodies().size()); }
    // Takes the total wanted, not the number to add: a line starts with one person, so Grow(8)
    // adds seven. A line already that long is left alone.
    void Grow(int people) {
        while (People() < people) Line()->AddBody(false);
    }
    bool Pushing() const { return Line()->GetPushingMainObstacle(); }
};

TEST_F(ObstacleTest, AFreshBlockShowsItsFullCount) {
    Load(StaticOnly({OneBlock(5)}));
    MainObstacle* block = Block();
    EXPECT_EQ(block->DamageCount, 5.0f);
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(Skin()->GetBlendShapeWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(block->TextUI->localPosition().y, block->TextHeightMinMax.y);
    // The gradient is not sampled by the share of the count that is left: a full block of 5 sits
    // at 2/7, not at either end.
    EXPECT_EQ(Tint(), block->DamageColor.Evaluate(2.0f / 7.0f));
}

TEST_F(ObstacleTest, TheLookFollowsTheRemainingCount) {
    Load(StaticOnly({OneBlock(5)}));
    MainObstacle* block = Block();
    // Half of the 5 is used up, so the blend shape stands at 50 and the text midway between its
    // two heights. No frame runs here, so UpdateVisual has to carry the new count to the view.
    block->DamageCount = 2.5f;
    block->UpdateVisual();
    EXPECT_FLOAT_EQ(Skin()->GetBlendShapeWeight(0), 50.0f);
    const Vector2 heights = block->TextHeightMinMax;
    EXPECT_FLOAT_EQ(block->TextUI->localPosition().y, (heights.x + heights.y) / 2);
    EXPECT_EQ(Tint(), block->DamageColor.Evaluate(0.0f));
    struct Case {
        float count;
        const char* shown;
    };
    // The label drops the fraction instead of rounding, so 3.9 reads 3, and a count that has
    // slipped just below zero reads 0.
    for (const Case& c : {Case{3.9f, "3"}, Case{-0.4f, "0"}, Case{1.0f, "1"}}) {
        block->DamageCount = c.count;
        block->UpdateCount();
        EXPECT_EQ(Count(), c.shown);
    }
}

// Pushing costs three people a second, so a block of 5 holds the line for 5/3, about 1.67 seconds,
// and three of the eight run on.
TEST_F(ObstacleTest, ALineOfEightPaysFiveForABlockOfFive) {
    Load(StaticOnly({OneBlock(5)}));
    Grow(8);
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Pushing(); }, 4.0f));
    const double began = Time::timeAsDouble();
    EXPECT_TRUE(Line()
                    ->GetBodies()
                    .front()
                    ->gameObject()
                    ->GetComponentInChildren<Animator>()
                    ->GetCurrentAnimatorStateInfo(0)
                    .IsName("Push"));
    // The block stands in the way all along: the push never lapses before the count is used.
    ASSERT_TRUE(RunUntil([&] { return !Block() || !Pushing(); }, 4.0f));
    // The wait above ends on either event, so this makes sure the push stopped because the block
    // was used up.
    EXPECT_EQ(Block(), nullptr);
    EXPECT_NEAR(Time::timeAsDouble() - began, 5.0 / 3.0, 0.1);
    const int lost = 8 - People();
    EXPECT_EQ(lost, 5);
    EXPECT_TRUE(Line()->isPlaying);
    // The animator needs one more frame after the push before its state is read.
    h.backend.RunFrame();
    EXPECT_TRUE(Line()
                    ->GetBodies()
                    .back()
                    ->gameObject()
                    ->GetComponentInChildren<Animator>()
                    ->GetCurrentAnimatorStateInfo(0)
                    .IsName("Run"));
    EXPECT_EQ(SoundsPlayed("BakiakBodyRemove"), lost);
}

// Two people last 2/3 of a second at three a second and bring the block from 5 down to 3. With
// nobody left the run stops at once, while the panel is given up to 2.5 seconds to follow.
TEST_F(ObstacleTest, ALineOfTwoRunsOutAgainstABlockOfFive) {
    Load(StaticOnly({OneBlock(5)}));
    Grow(2);
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Pushing(); }, 4.0f));
    const double began = Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return People() == 0; }, 2.0f));
    EXPECT_NEAR(Time::timeAsDouble() - began, 2.0 / 3.0, 0.05);
    ASSERT_NE(Block(), nullptr);
    EXPECT_EQ(Block()->DamageCount, 3.0f);
    EXPECT_EQ(Count(), "3");
    EXPECT_FALSE(Line()->isPlaying);
    EXPECT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 2.5f));
}

TEST_F(ObstacleTest, SteeringWaitsWhileTheLinePushes) {
    Load(StaticOnly({OneBlock(2)}));
    Grow(4);
    const Vector2 start = StartRun();
    ASSERT_TRUE(RunUntil([&] { return Pushing(); }, 4.0f));
    const float x = Line()->transform()->position().x;
    const float width = static_cast<float>(Screen::width());
    Move(start + Vector2(0.2f * width, 0));
    // A block of 2 holds the line for about 0.67 seconds, so the push is still on after 0.2.
    RunSeconds(0.2f);
    EXPECT_TRUE(Pushing());
    EXPECT_EQ(Line()->transform()->position().x, x);
    ASSERT_TRUE(RunUntil([&] { return !Pushing(); }, 2.0f));
    h.backend.RunFrame();
    // Steering picks up from the drag's old anchor.
    EXPECT_NEAR(Line()->transform()->position().x, 1.0f, 1e-4f);
}

// The number on a block is what it costs, whatever the frame rate.
class BlockCostTest : public ObstacleTest, public ::testing::WithParamInterface<float> {
protected:
    // GetParam is static in googletest, so the frame time can be handed to the base here, before
    // the parameter interface itself is constructed.
    BlockCostTest() : ObstacleTest(GetParam()) {}
};

TEST_P(BlockCostTest, ABlockLabelledNTakesExactlyNPeople) {
    for (int count : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(count);
        Load(StaticOnly({OneBlock(count)}));
        // Three people more than the block costs keep the run alive, so one too many taken would
        // show as 2 left, not as a game over.
        Grow(count + 3);
        StartRun();
        ASSERT_TRUE(RunUntil([&] { return Pushing(); }, 4.0f));
        ASSERT_TRUE(RunUntil([&] { return !Block(); }, 5.0f));
        EXPECT_EQ(People(), 3);
        EXPECT_TRUE(Line()->isPlaying);
        // The finger has to come up, and a frame has to see it, before the next round's StartRun
        // can press again.
        Release(pointer);
        h.backend.RunFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BlockCostTest,
                         ::testing::Values(1.0f / 50, 1.0f / 60, 1.0f / 120, 1.0f / 144));

// A block the line brushes from the side is no block it pushes: it stays where it stands,
// costs nobody, and the line can steer away again (only the side of it is a wall).
class SideTouchTest : public ObstacleTest, public ::testing::WithParamInterface<float> {
protected:
    SideTouchTest() : ObstacleTest(GetParam()) {}
};

TEST_P(SideTouchTest, ABlockTouchedFromTheSideStaysAndCostsNothing) {
    Load(StaticOnly({OneBlock(3, 1.0f, 2.0f)}));
    Grow(8);
    const Vector2 start = StartRun();
    // The line's front runs one unit ahead of its origin: at 16 the block stands beside it.
    ASSERT_TRUE(RunUntil([&] { return Line()->transform()->position().z >= 15.0f; }, 5.0f));
    const float width = static_cast<float>(Screen::width());
    // Each step asks for another quarter of a unit and gets a frame of its own, so the line slides
    // up against the block instead of jumping over to it. The drag ends well past x 1, where the
    // block's side at 1.5 holds the line.
    for (float fraction = 0.05f; fraction <= 0.4f; fraction += 0.05f) {
        Move(start + Vector2(fraction * width, 0));
        h.backend.RunFrame();
    }
    RunSeconds(0.2f);
    ASSERT_NE(Block(), nullptr);
    EXPECT_NEAR(Block()->transform()->position().z, kBlockZ, 1e-4f);
    EXPECT_FALSE(Pushing());
    EXPECT_EQ(People(), 8);
    EXPECT_LE(Line()->transform()->position().x, 1.0f + 1e-4f);
    // Being held by the block must not shift the drag's anchor: 0.2 of the screen to the left of
    // the first touch still means x -1.
    Move(start + Vector2(-0.2f * width, 0));
    h.backend.RunFrame();
    EXPECT_NEAR(Line()->transform()->position().x, -1.0f, 1e-4f);
    EXPECT_EQ(Block()->ShownCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SideTouchTest,
                         ::testing::Values(1.0f / 50, 1.0f / 60, 1.0f / 120, 1.0f / 144));

// Only x and z follow. The ground starts 1 behind the target in x and 4 in z, so a target at (3,
// 7, 14) puts it at 2 and 10, while its height stays at -0.5 although the target rose by 4.
TEST(GroundTest, StaysUnderItsTargetAtTheStartingOffset) {
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition({1, 3, 4});
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<Ground>()->Target = target;
    // This frame runs with the target still at its starting place, so that the offset is taken
    // from there and not from the later position.
    backend.RunFrame();
    target->SetPosition({3, 7, 14});
    backend.RunFrame();
    EXPECT_EQ(ground->transform()->position(), Vector3(2, -0.5f, 10));
}

}  // namespace
}  // namespace Tavoro::Bakiak
