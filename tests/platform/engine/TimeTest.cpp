/*
 * Drives the engine through a headless backend with a chosen frame length and checks what game
 * code then reads from Time, Input and Random. Each timing or input test sets a frame time or
 * queues pointer events first, since the new values are read after RunFrame. The random test needs
 * neither engine nor backend.
 */
#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"

namespace {

class TimeTest : public ::testing::Test {
protected:
    Engine engine;
    // Holds the engine by reference, so it is declared after it.
    HeadlessBackend backend{engine, 1.0f / 60.0f};
};

TEST_F(TimeTest, SmoothDeltaTimeEqualsASteadyFrameTime) {
    for (int i = 0; i < 50; ++i) {
        backend.RunFrame();
        EXPECT_EQ(Time::smoothDeltaTime(), Time::deltaTime());
    }
    backend.SetFrameTime(0.05f);
    backend.RunFrame();
    // One longer frame pulls the smoothed value only part of the way up.
    EXPECT_LT(Time::smoothDeltaTime(), 0.05f);
    EXPECT_GT(Time::smoothDeltaTime(), 1.0f / 60.0f);
}

TEST_F(TimeTest, DeltaTimeIsCappedThenScaled) {
    struct Case {
        float step, scale, expectedDelta;
    };
    // A 2 second frame is capped to a third of a second before scaling, while the unscaled delta
    // still reports 2.
    for (const Case& c : {Case{0.02f, 1.0f, 0.02f}, Case{0.02f, 0.5f, 0.01f},
                          Case{2.0f, 1.0f, 1.0f / 3.0f}, Case{2.0f, 0.0f, 0.0f}}) {
        Time::SetTimeScale(c.scale);
        backend.SetFrameTime(c.step);
        backend.RunFrame();
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectedDelta) << c.step << " x " << c.scale;
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.step);
    }
}

TEST_F(TimeTest, FixedStepsFollowGameTime) {
    class Counter : public Component {
    public:
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
    };
    Counter* counter = GameObject::Create()->AddComponent<Counter>();
    backend.SetFrameTime(0.02f);
    backend.RunFrames(50);
    EXPECT_EQ(counter->steps, 50);
    Time::SetTimeScale(0.5f);
    // Fifty frames of 0.02 at half scale are 0.5 seconds of game time, so 25 more steps.
    backend.RunFrames(50);
    EXPECT_EQ(counter->steps, 75);
}

TEST_F(TimeTest, PointerSnapshotKeepsBothEdgesOfAQuickTap) {
    // Both events arrive before one frame, so it reports both edges but no hold.
    backend.Press({10, 20});
    backend.Release({10, 20});
    backend.RunFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    backend.Press({30, 40});
    backend.RunFrame();
    backend.Move({35, 45});
    backend.RunFrame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vector2(35, 45));
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Value());
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Value(), first[static_cast<size_t>(i)]);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int r = Random::Range(0, 4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        // Range excludes its upper int bound, so 3 is the largest draw.
        sawTop = sawTop || r == 3;
        const float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        ASSERT_LE(Random::InsideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawTop);
    // An empty int range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
