#include <algorithm>
#include <vector>

#include "games/balapkarung/HopPlanner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "presentation/CameraController.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"

namespace Tavoro::BalapKarung {
namespace {

class ControlTest : public BalapKarungSceneTest {
protected:
    void SetUp() override { Load(StaticOnly({PlainLevel("Flat", 60.0f)})); }
    float Width() const { return static_cast<float>(Screen::width()); }
};

TEST_F(ControlTest, APressOnTheInterfaceDoesNotStartTheRaceAndOneElsewhereStartsBoth) {
    Tap("SoundToggle");
    EXPECT_FALSE(Racer()->IsPlaying);
    EXPECT_FALSE(Opponent()->IsPlaying);
    StartRun();
    EXPECT_TRUE(Racer()->IsPlaying);
    EXPECT_TRUE(Opponent()->IsPlaying);
    EXPECT_TRUE(Racer()->HoldingMouse);
    EXPECT_TRUE(Shown("InGameMenu"));
    EXPECT_FALSE(Shown("MainMenu"));
}

TEST_F(ControlTest, ThePlayerIsTheCamerasTargetAndKnowsWhereTheFinishIs) {
    EXPECT_EQ(FindObjectOfType<CameraController>()->Target.Get(), Racer()->transform());
    EXPECT_FLOAT_EQ(Racer()->FinishPos, 60.0f);
    EXPECT_TRUE(Racer()->IsPlayer);
    EXPECT_FALSE(Opponent()->IsPlayer);
}

// Leftward leans forward: a tenth of the screen asks 48 degrees; a fifth (96 degrees, past the
// road's normal) is refused and the racer keeps the lean it had. Rightward leans back, never
// farther than the lean whose hop goes straight up.
TEST_F(ControlTest, ADragLeansTheRacerUnlessTheLeanPassesTheRoadsNormal) {
    struct Case {
        float drag;
        float lean;
    };
    const std::vector<Case> cases = {{-0.1f, 48.0f},
                                     {0.02f, -9.6f},
                                     {0.05f, -Player::kMostLeanBack},
                                     {0.6f, -Player::kMostLeanBack},
                                     {-0.2f, 0.0f},
                                     {-0.6f, 0.0f}};
    for (const Case& c : cases) {
        Racer()->transform()->SetRotation(Quaternion::identity());
        const Vector2 from = StartRun();
        Move(from + Vector2(c.drag * Width(), 0.0f));
        h.backend.RunFrames(30);
        EXPECT_NEAR(LeanOf(*Racer()), c.lean, 0.5f) << "drag " << c.drag;
        Release(pointer);
        h.backend.RunFrame();
        EXPECT_FALSE(Racer()->HoldingMouse);
    }
}

TEST_F(ControlTest, ANewDragStartsFromTheLeanTheRacerHasThen) {
    const Vector2 from = StartRun();
    Move(from + Vector2(-0.05f * Width(), 0.0f));
    h.backend.RunFrames(30);
    Release(pointer);
    h.backend.RunFrame();
    EXPECT_NEAR(LeanOf(*Racer()), 24.0f, 0.5f);
    Press(from);
    h.backend.RunFrame();
    Move(from + Vector2(-0.05f * Width(), 0.0f));
    h.backend.RunFrames(30);
    EXPECT_NEAR(LeanOf(*Racer()), 48.0f, 0.5f);
}

TEST_F(ControlTest, BeforeAnyRoadIsFoundEveryLeanIsTaken) {
    // The dot product of a zero normal with any direction is 0, so even straight down passes. On
    // flat road a direction dipping 0.1 below level is refused, while exactly level is the last
    // one taken.
    Racer()->CurrentRoadNormal = Vector3::zero();
    EXPECT_TRUE(Player::LeanAllowed(Racer()->CurrentRoadNormal, Vector3::down()));
    EXPECT_FALSE(Player::LeanAllowed(Vector3::up(), Vector3(0.0f, -0.1f, 1.0f)));
    EXPECT_TRUE(Player::LeanAllowed(Vector3::up(), Vector3::forward()));
}

TEST_F(ControlTest, ProgressIsTheRacersShareOfTheWayToTheFinish) {
    StartRun();
    Racer()->transform()->SetPosition({-1.25f, 1.0f, 15.0f});
    Racer()->Update();
    EXPECT_NEAR(Level()->LevelProgressBar->fillAmount(), 0.25f, 1e-4f);
}

// However far the drag leans the racer back, it hops high and lands about where it left: it
// neither flies back off the start of the course nor drifts there hop by hop.
TEST_F(ControlTest, ALeanBackOfAnySizeHopsHighAndStaysOnTheCourse) {
    for (float drag : {0.05f, 0.15f, 0.3f, 0.6f}) {
        Level()->Restart(false);
        h.backend.RunFrame();
        const Vector2 from = StartRun();
        Move(from + Vector2(drag * Width(), 0.0f));
        float highest = 0.0f;
        float farthestBack = 0.0f;
        for (int frame = 0; frame < 1000 && Racer()->IsPlaying; ++frame) {
            h.backend.RunFrame();
            highest = std::max(highest, Racer()->transform()->position().y);
            farthestBack = std::min(farthestBack, Racer()->transform()->position().z);
        }
        EXPECT_TRUE(Racer()->IsPlaying) << "drag " << drag;
        EXPECT_GT(highest, 3.5f) << "drag " << drag;
        EXPECT_GT(farthestBack, -1.0f) << "drag " << drag;
        Release(pointer);
        h.backend.RunFrame();
    }
}

// A racer that leaves the course falls for ever; the race is lost rather than left running.
TEST_F(ControlTest, ARacerThatFallsOffTheRoadLosesTheRace) {
    StartRun();
    h.backend.RunFrames(5);
    ASSERT_TRUE(Racer()->IsPlaying);
    Racer()->transform()->SetPosition({-1.25f, -10.0f, 15.0f});
    h.backend.RunFrame();
    EXPECT_TRUE(Racer()->IsPlaying) << "ten units down is still a hop's reach";
    Racer()->transform()->SetPosition({-1.25f, -16.0f, 15.0f});
    h.backend.RunFrame();
    EXPECT_FALSE(Racer()->IsPlaying);
    EXPECT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 5.0f));
    EXPECT_TRUE(h.log.Contains("the racer fell off the road"));
}

// The racer is caught short of the line's far side; the bar still fills to its end.
TEST_F(ControlTest, TheBarIsFullOnceTheRacerIsHome) {
    StartRun();
    Release(pointer);
    Racer()->transform()->SetPositionAndRotation({-1.25f, 1.0f, 56.0f},
                                                 Quaternion::AngleAxis(50.0f, Vector3::right()));
    ASSERT_TRUE(RunUntil([&] { return !Racer()->IsPlaying; }, 5.0f));
    EXPECT_EQ(Level()->LevelProgressBar->fillAmount(), 1.0f);
}

// After a fall the camera has followed the racer down under the course; a retry opens on the new
// racer from above the road, not from beneath it.
TEST_F(ControlTest, ARetryAfterAFallShowsTheCourseFromAbove) {
    StartRun();
    Racer()->transform()->SetPosition({-1.25f, -20.0f, 15.0f});
    ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 5.0f));
    h.backend.RunSeconds(1.0f);
    Tap("RetryButton");
    const Transform* camera = Camera::main()->transform();
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_GT(camera->position().y, Racer()->transform()->position().y + 2.0f)
            << "frame " << frame;
        h.backend.RunFrame();
    }
}

// The racer hops a couple of units at every touch; the camera stays at the height it keeps.
TEST_F(ControlTest, TheCameraDoesNotBobWithEveryHop) {
    StartRun();
    Release(pointer);
    h.backend.RunSeconds(3.0f);
    const Transform* camera = Camera::main()->transform();
    float lowest = Mathf::Infinity;
    float highest = -Mathf::Infinity;
    float racerLowest = Mathf::Infinity;
    float racerHighest = -Mathf::Infinity;
    for (int frame = 0; frame < 200; ++frame) {
        h.backend.RunFrame();
        lowest = std::min(lowest, camera->position().y);
        highest = std::max(highest, camera->position().y);
        racerLowest = std::min(racerLowest, Racer()->transform()->position().y);
        racerHighest = std::max(racerHighest, Racer()->transform()->position().y);
    }
    EXPECT_GT(racerHighest - racerLowest, 2.0f);
    EXPECT_LT(highest - lowest, 0.5f);
}

TEST_F(ControlTest, TheOpponentLeansSixtyDegreesForwardOfTheRoad) {
    StartRun();
    h.backend.RunSeconds(3.0f);
    EXPECT_NEAR(LeanOf(*Opponent()), 60.0f, 1.0f);
    const Vector3 slope = Quaternion::AngleAxis(-20.0f, Vector3::right()) * Vector3::up();
    EXPECT_NEAR(HopPlanner::LeanOf(AI::LeanOn(slope)), 40.0f, 1e-3f);
}

TEST_F(ControlTest, WithNoRoadBelowItTheOpponentKeepsItsLean) {
    AI& opponent = *Opponent();
    opponent.IsPlaying = true;
    // Without gravity it stays high above the road. Its 20 degrees differ from the 60 it would
    // take on flat road, so a changed lean would show.
    opponent.GetComponent<Rigidbody>()->SetUseGravity(false);
    opponent.transform()->SetPositionAndRotation({1.25f, 40.0f, 10.0f},
                                                 Quaternion::AngleAxis(20.0f, Vector3::right()));
    h.backend.RunFrames(10);
    EXPECT_NEAR(LeanOf(opponent), 20.0f, 1e-3f);
}

// Left alone after the start, the opponent hops on to the finish and beats a racer that only
// hops in place.
TEST_F(ControlTest, UprightHopsStayInPlaceWhileTheOpponentHopsHome) {
    StartRun();
    Release(pointer);
    ASSERT_TRUE(RunUntil([&] { return Level()->HasWinner; }, 40.0f));
    EXPECT_FALSE(Opponent()->IsPlaying);
    EXPECT_LT(Racer()->transform()->position().z, 15.0f);
    EXPECT_TRUE(Racer()->IsPlaying);
}

}  // namespace
}  // namespace Tavoro::BalapKarung
