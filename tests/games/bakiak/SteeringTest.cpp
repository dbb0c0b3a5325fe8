/*
 * Checks how touches start the run and steer the line, and how the progress bar follows it. A drag
 * is measured from the point where the touch began: a full screen width stands for 5 units of
 * road, and the result is held within 2.5 either side of the middle. A pointer move takes effect
 * only when the next frame runs, so the tests step a frame before reading the position. The
 * steering tests share one long empty level, while the bar is also run to the finish of a short
 * one at four frame rates.
 */
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

class SteeringTest : public BakiakSceneTest {
protected:
    void SetUp() override { Load(StaticOnly({PlainLevel("Steer", 200)})); }
    float X() const { return Line()->transform()->position().x; }
    float Width() const { return static_cast<float>(Screen::width()); }
    void DragBy(Vector2 from, float fractionOfWidth) {
        Move(from + Vector2(fractionOfWidth * Width(), 0));
        h.backend.RunFrame();
    }
};

// The press lands on a button and then slides 150 pixels off it. A touch that began on a button
// must not turn into a run, however it moves afterwards.
TEST_F(SteeringTest, NothingMovesBeforeTheFirstTouch) {
    Press(ScreenCentreOf("SoundToggle"));
    h.backend.RunFrame();
    Move(ScreenCentreOf("SoundToggle") + Vector2(150, 0));
    RunSeconds(0.5f);
    Release(pointer);
    h.backend.RunFrame();
    EXPECT_FALSE(Line()->isPlaying);
    EXPECT_EQ(Line()->transform()->position(), Vector3::zero());
    EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(SteeringTest, ATouchOnAButtonOfTheOpeningPanelStartsNothing) {
    const bool sound = Data().UseSound;
    Tap("SoundToggle");
    RunSeconds(0.5f);
    EXPECT_FALSE(Line()->isPlaying);
    EXPECT_EQ(Data().UseSound, !sound);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("InGameMenu"));
}

TEST_F(SteeringTest, TheFirstTouchStartsTheRunAndAnchorsADrag) {
    const Vector2 start = StartRun();
    EXPECT_TRUE(Line()->isPlaying);
    EXPECT_TRUE(Shown("InGameMenu"));
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_GT(Line()->GetMoveSpeedMultiplier(), 0.95f);
    EXPECT_LT(Line()->GetMoveSpeedMultiplier(), 1.0f);
    struct Case {
        float fraction;
        float x;
    };
    // Every drag counts from the first touch, not from the last position. So 0.8 asks for x 4 and
    // is held at 2.5, yet going back to -0.1 gives -0.5 at once, with no overshoot to undo.
    for (const Case& c : {Case{0.25f, 1.25f}, Case{0.5f, 2.5f}, Case{0.8f, 2.5f},
                          Case{-0.1f, -0.5f}, Case{-0.9f, -2.5f}}) {
        DragBy(start, c.fraction);
        EXPECT_NEAR(X(), c.x, 1e-4f) << "drag " << c.fraction;
    }
    // The vertical part of a drag does nothing.
    Move(start + Vector2(0.1f * Width(), 200));
    h.backend.RunFrame();
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
}

TEST_F(SteeringTest, ANewTouchAnchorsWhereTheLineIs) {
    const Vector2 start = StartRun();
    DragBy(start, 0.2f);
    ASSERT_NEAR(X(), 1.0f, 1e-4f);
    Release(pointer);
    h.backend.RunFrame();
    const Vector2 elsewhere(Width() * 0.1f, 300);
    Press(elsewhere);
    h.backend.RunFrame();
    // The new touch is far from the old one, but the line stays at 1 until the finger moves. The
    // next drag of 0.1 then adds 0.5 to that, giving 1.5.
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    DragBy(elsewhere, 0.1f);
    EXPECT_NEAR(X(), 1.5f, 1e-4f);
}

TEST_F(SteeringTest, TheLineRunsForwardAndTheBarShowsHowFar) {
    StartRun();
    EXPECT_LT(Level()->LevelProgressBar->fillAmount(), 0.01f);
    const float z = Line()->transform()->position().z;
    RunSeconds(2.0f);
    const float run = Line()->transform()->position().z - z;
    EXPECT_NEAR(run, 2.0f * 6.0f * Line()->GetMoveSpeedMultiplier(), 0.2f);
    const float fill = Level()->LevelProgressBar->fillAmount();
    // The bar runs slightly ahead of z / 200 because its full length is shorter than the level:
    // the line's front meets the finish before its origin gets there.
    EXPECT_GT(fill, Line()->transform()->position().z / 200);
    EXPECT_LT(fill, Line()->transform()->position().z / 190);
}

// The bar counts the way to where the line's front meets the finish, and is full there.
class ProgressTest : public BakiakSceneTest, public ::testing::WithParamInterface<float> {
protected:
    ProgressTest() : BakiakSceneTest(GetParam()) {}
};

TEST_P(ProgressTest, TheBarIsFullWhenTheLineReachesTheFinish) {
    Load(StaticOnly({PlainLevel("Progress", 30)}));
    StartRun();
    float last = 0.0f;
    while (Line()->isPlaying) {
        h.backend.RunFrame();
        const float fill = Level()->LevelProgressBar->fillAmount();
        EXPECT_GE(fill, last);
        last = fill;
        // Thirty units take about five seconds, so this limit ends the loop if the line never
        // reaches the finish.
        ASSERT_LT(Time::time(), 10.0f);
    }
    // Compared exactly, since the last frame may carry the line a little past or short of the
    // mark, depending on the frame rate, and the bar must still read full.
    EXPECT_EQ(Level()->LevelProgressBar->fillAmount(), 1.0f);
    RunSeconds(3.0f);
    EXPECT_TRUE(Shown("WinMenu"));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ProgressTest,
                         ::testing::Values(1.0f / 50, 1.0f / 60, 1.0f / 120, 1.0f / 144));

}  // namespace
}  // namespace Tavoro::Bakiak
