/*
 * Checks a line made of points: its default shape, changes to the points and their number, bad
 * indices, the step from local to world space, and which colour wins. Each test starts from the
 * fixture's fresh two-point line and reads the results back through the component. No frame is run
 * here, so every effect has to show as soon as the setter returns.
 */
#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

class LineRendererTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the engine and its backend exist before
    // the rope's object is created.
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    LineRenderer* rope = GameObject::Create("Rope")->AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, ANewLineRunsOneUnitForward) {
    ASSERT_EQ(rope->positionCount(), 2);
    EXPECT_EQ(rope->GetPosition(0), Vector3::zero());
    EXPECT_EQ(rope->GetPosition(1), Vector3::forward());
    EXPECT_TRUE(rope->useWorldSpace);
}

TEST_F(LineRendererTest, PointsAreSetOneByOneAndACountKeepsTheFirst) {
    rope->SetPosition(0, {1, 2, 3});
    rope->SetPosition(1, {4, 5, 6});
    EXPECT_EQ(rope->GetPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(rope->GetPosition(1), Vector3(4, 5, 6));

    rope->SetPositionCount(4);
    ASSERT_EQ(rope->positionCount(), 4);
    EXPECT_EQ(rope->GetPosition(1), Vector3(4, 5, 6));
    EXPECT_EQ(rope->GetPosition(3), Vector3::zero());
    rope->SetPositionCount(1);
    EXPECT_EQ(rope->GetPositions(), std::vector<Vector3>{Vector3(1, 2, 3)});
}

TEST_F(LineRendererTest, PointsOutsideTheLineAreLoggedAndIgnored) {
    struct Case {
        int index;
        const char* logged;
    };
    // With two points the valid indices are 0 and 1, so these are the nearest misses on either
    // side. The write and the read back each log once, hence the count of 2.
    for (const Case& c : {Case{-1, "point -1 of 2"}, Case{2, "point 2 of 2"}}) {
        LogCapture log;
        rope->SetPosition(c.index, {9, 9, 9});
        EXPECT_EQ(rope->GetPosition(c.index), Vector3::zero());
        EXPECT_EQ(log.Count(c.logged), 2);
        EXPECT_TRUE(log.Contains("Rope"));
    }
    LogCapture log;
    rope->SetPositionCount(-3);
    EXPECT_EQ(log.Count("-3"), 1);
    EXPECT_EQ(rope->positionCount(), 2);
    EXPECT_EQ(rope->GetPosition(1), Vector3::forward());
}

TEST_F(LineRendererTest, LocalPointsMoveWithTheObject) {
    rope->transform()->SetPosition({10, 0, 0});
    rope->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // The 90 degree turn about y sends local z to world x: (0, 0, 2) becomes (2, 0, 0), and the
    // object's x of 10 makes it 12.
    rope->SetPosition(1, {0, 0, 2});
    EXPECT_TRUE(Near(rope->WorldPosition(1), {0, 0, 2}));
    rope->useWorldSpace = false;
    EXPECT_TRUE(Near(rope->WorldPosition(1), {12, 0, 0}));
    EXPECT_TRUE(Near(rope->WorldPosition(0), {10, 0, 0}));
}

TEST_F(LineRendererTest, PropertyBlockColourOverridesTheLineColour) {
    rope->color = Color::grey();
    EXPECT_EQ(rope->EffectiveColor(), Color::grey());
    MaterialPropertyBlock block;
    block.SetColor(Renderer::kColorProperty, Color::red());
    rope->SetPropertyBlock(block);
    EXPECT_EQ(rope->EffectiveColor(), Color::red());
}

}  // namespace
