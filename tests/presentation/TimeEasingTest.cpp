#include <vector>

#include "platform/engine/Time.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

class TimeEasingTest : public BakiakSceneTest {
protected:
    void SetUp() override {
        firstPlay = true;
        Load(StaticOnly({PlainLevel("Ease", 400)}));
    }
    bool Easing() const { return Level()->Paused || Level()->Resuming; }
};

TEST_F(TimeEasingTest, TheTutorialShowsOnTheFirstPlayAndSlowsTimeUntilClosed) {
    StartRun();
    EXPECT_TRUE(Level()->Paused);
    EXPECT_TRUE(Shown("TutorialMenu"));
    EXPECT_FALSE(Shown("InGameMainMenu"));
    EXPECT_TRUE(StoredRecord().BakiakTutorial);
    RunSeconds(3.0f);
    EXPECT_LT(Time::timeScale(), 0.1f);
    Tap("TutorialCloseButton");
    EXPECT_FALSE(Shown("TutorialMenu"));
    EXPECT_TRUE(Shown("InGameMainMenu"));
    ASSERT_TRUE(RunUntil([&] { return !Easing(); }, 20.0f));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeEasingTest, LaterPlaysStartWithoutTheTutorial) {
    Level()->CheckTutorial();
    Level()->StopTutorial();
    ASSERT_TRUE(RunUntil([&] { return !Easing(); }, 20.0f));
    Level()->Restart(false);
    StartRun();
    EXPECT_FALSE(Level()->Paused);
    EXPECT_FALSE(Shown("TutorialMenu"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Easing back toward 1 slows as it nears 1 and, in float steps, can stall a hair below it; at
// every frame rate the resume must still end on exactly 1 so that pausing works again.
TEST_F(TimeEasingTest, ResumingEndsOnNormalSpeedAtEveryFrameRate) {
    for (const float frame :
         {0.0005f, 0.001f, 1.0f / 240, 1.0f / 60, 0.02f, 0.05f, 0.1f, 0.34f, 1.0f, 2.5f}) {
        h.backend.SetFrameTime(frame);
        Level()->Pause();
        ASSERT_TRUE(Level()->Paused) << frame;
        h.backend.RunFrames(5);
        EXPECT_LT(Time::timeScale(), 1.0f) << frame;
        Level()->Resume();
        ASSERT_TRUE(RunUntil([&] { return !Easing(); }, 30.0f)) << "frame " << frame;
        EXPECT_EQ(Time::timeScale(), 1.0f) << frame;
    }
}

TEST_F(TimeEasingTest, ThePauseButtonHoldsTimeAndResumeBringsItBack) {
    Data().BakiakTutorial = true;
    StartRun();
    Tap("PauseButton");
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_TRUE(Level()->Paused);
    RunSeconds(4.0f);
    const float z = Line()->transform()->position().z;
    RunSeconds(1.0f);
    EXPECT_LT(Line()->transform()->position().z - z, 0.2f);
    Tap("ResumeButton");
    EXPECT_FALSE(Shown("PauseMenu"));
    ASSERT_TRUE(RunUntil([&] { return !Easing(); }, 20.0f));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Tap("PauseButton");
    EXPECT_TRUE(Level()->Paused);
}

// A pause pressed while the game is still speeding up again eases time back down, at every
// frame rate, so the pause panel never shows over a game that is running.
class PauseWhileResumingTest : public BakiakSceneTest, public ::testing::WithParamInterface<float> {
protected:
    PauseWhileResumingTest() : BakiakSceneTest(GetParam()) {}
};

TEST_P(PauseWhileResumingTest, APauseDuringTheResumeSlowsTimeAgain) {
    Load(StaticOnly({PlainLevel("Ease", 400)}));
    StartRun();
    Tap("PauseButton");
    RunSeconds(3.0f);
    Tap("ResumeButton");
    RunSeconds(0.3f);
    ASSERT_TRUE(Level()->Resuming);
    Tap("PauseButton");
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_FALSE(Level()->Resuming);
    float before = Time::timeScale();
    for (int i = 0; i < 10; ++i) {
        h.backend.RunFrame();
        EXPECT_LT(Time::timeScale(), before);
        before = Time::timeScale();
    }
    RunSeconds(4.0f);
    EXPECT_LT(Time::timeScale(), 0.05f);
    EXPECT_TRUE(Level()->Paused);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PauseWhileResumingTest,
                         ::testing::Values(1.0f / 50, 1.0f / 60, 1.0f / 120, 1.0f / 144));

}  // namespace
}  // namespace Tavoro::Bakiak
