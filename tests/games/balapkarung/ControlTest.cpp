#include <vector>

#include "games/balapkarung/HopPlanner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Rigidbody.h"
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
// road's normal) is refused and the racer keeps the lean it had.
TEST_F(ControlTest, ADragLeansTheRacerUnlessTheLeanPassesTheRoadsNormal) {
    struct Case {
        float drag;
        float lean;
    };
    const std::vector<Case> cases = {{-0.1f, 48.0f}, {0.05f, -24.0f}, {-0.2f, 0.0f}};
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
