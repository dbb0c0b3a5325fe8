/*
 * Checks how a drop scores, how hits speed up the swing, how the nail and rope follow the arrow,
 * and how long a drop takes. The scoring and speed tests place the nail by hand and call Drop
 * directly, so the score can be read before a frame runs. The swing and timing tests start a match
 * with a tap and read positions while frames pass. Each load here has no opponents, and the
 * table-driven tests load the scene again for each case, so score, speed and lane start afresh.
 */
#include <cmath>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/games/jarumbotol/JarumBotolTestScene.h"

namespace Tavoro::JarumBotol {
namespace {

class CharacterTest : public JarumBotolSceneTest {
protected:
    // Frees the player's nail and bottle from the lane so that the test places them exactly.
    void PlaceNail(float nailX, float bottleX) {
        Transform* nail = Me()->Nail.Get();
        Transform* bottle = Me()->Bottle.Get();
        // Both are detached before they are moved, so a later move of the lane cannot carry them
        // along. Each keeps its own height and is put at z 0.
        nail->SetParent(nullptr);
        bottle->SetParent(nullptr);
        nail->SetPosition({nailX, nail->position().y, 0.0f});
        bottle->SetPosition({bottleX, bottle->position().y, 0.0f});
    }

    std::string BottleState() {
        return Me()
            ->Bottle->gameObject()
            ->GetComponent<Animator>()
            ->GetCurrentAnimatorStateInfo()
            .name;
    }
};

struct HitCase {
    const char* what;
    float nailX;
    bool hit;
};

// The bottle stands at 2; the reach of a hit is half a unit, strictly.
TEST_F(CharacterTest, ADropScoresExactlyWhenTheNailIsWithinHalfAUnitOfTheBottle) {
    // 2.5 and 1.5 are exact floats, so their distance from 2 is exactly 0.5 and counts as a miss.
    // nextafter gives the neighbouring float, about 2.4999998 or 1.5000001, which is the closest a
    // hit can come to the limit.
    const HitCase cases[] = {
        {"straight above", 2.0f, true},
        {"just inside on the right", std::nextafter(2.5f, 2.0f), true},
        {"exactly half a unit right", 2.5f, false},
        {"exactly half a unit left", 1.5f, false},
        {"just inside on the left", std::nextafter(1.5f, 2.0f), true},
        {"well off", 3.2f, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load(0);
        PlaceNail(c.nailX, 2.0f);
        Me()->Drop();
        // Score and label are already settled here although no frame has run since the drop.
        EXPECT_EQ(Me()->Score, c.hit ? 1 : 0);
        EXPECT_EQ(TextUnder("Lanes", "Lane0Score"), c.hit ? "1" : "0");
        EXPECT_FALSE(Me()->Moving);
        // The bottle answers at the bottom, half a second later, with the same rule.
        Me()->IsPlaying = true;
        RunSeconds(0.5f);
        EXPECT_EQ(h.SoundsPlayed("BotolCorrect"), c.hit ? 1 : 0);
        EXPECT_EQ(h.SoundsPlayed("BotolWrong"), c.hit ? 0 : 1);
        EXPECT_EQ(h.Vibrations(), 1);
        EXPECT_EQ(BottleState(), c.hit ? "Scale" : "Error");
        // The harness outlives the loop, so without clearing, the sounds and vibrations of one
        // case would be counted again in the next.
        h.audio.Clear();
        h.android.Clear();
    }
}

struct SpeedCase {
    int hits;
    float speed;
};

TEST_F(CharacterTest, EveryHitSpeedsTheSwingUpToThreeTimesItsStart) {
    // Each hit adds 0.05 to the starting 2: 10 hits give 2.5 and 80 give 6. 95 hits would give
    // 6.75, but the speed stays at 6.
    const SpeedCase cases[] = {{0, 2.0f},  {1, 2.05f}, {10, 2.5f},
                               {40, 4.0f}, {80, 6.0f}, {95, 6.0f}};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.hits);
        Load(0);
        PlaceNail(0.0f, 0.0f);
        // No frame runs between these drops, so the nail stays at distance 0 and each one is a
        // hit.
        for (int i = 0; i < c.hits; ++i) Me()->Drop();
        EXPECT_EQ(Me()->Score, c.hits);
        EXPECT_NEAR(Me()->Speed, c.speed, 1e-4f);
        // A miss never slows it down again.
        PlaceNail(3.0f, 0.0f);
        Me()->Drop();
        EXPECT_NEAR(Me()->Speed, c.speed, 1e-4f);
        Level()->Restart();
        EXPECT_EQ(Me()->Speed, 2.0f);
        EXPECT_EQ(Me()->Score, 0);
        EXPECT_EQ(TextUnder("Lanes", "Lane0Score"), "0");
    }
}

TEST_F(CharacterTest, TheArrowSwingsEndToEndAndTheNailAndRopeFollowIt) {
    Load(0);
    StartMatch();
    Player& me = *Me();
    const Camera* camera = Camera::main();
    float lowest = 0.0f, highest = 0.0f;
    // 60 frames are 1.2 seconds. At speed 2 and 0.02 seconds a frame the phase moves 0.04 each
    // time, 2.4 in all, enough to meet both ends wherever it starts.
    for (int frame = 0; frame < 60; ++frame) {
        const float before = me.MoveTime;
        RunFrame();
        // The phase moves by the smoothed frame time times the speed.
        EXPECT_NEAR(std::fabs(me.MoveTime - before), Time::smoothDeltaTime() * me.Speed, 1e-5f);
        const Vector2 offset = me.PushArrow->anchoredPosition();
        // The phase maps 0 to -72, 0.5 to 0, 0.75 to 36 and 1 to 72.
        EXPECT_NEAR(offset.x, 72.0f * (2.0f * me.MoveTime - 1.0f), 1e-3f);
        EXPECT_EQ(offset.y, 0.0f);
        lowest = std::min(lowest, offset.x);
        highest = std::max(highest, offset.x);
        const Vector3 arrow = me.PushArrow->transform()->position();
        // The arrow's position is in screen pixels. The third value is the depth from the camera,
        // and the negated camera z puts the point on the plane z 0 when the camera looks along z.
        const Vector3 world =
            camera->ScreenToWorldPoint({arrow.x, arrow.y, -camera->transform()->position().z});
        EXPECT_NEAR(me.Nail->position().x, world.x, 1e-4f);
        const LineRenderer* rope = me.GetComponent<LineRenderer>();
        EXPECT_NEAR((rope->GetPosition(0) - world).magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(rope->GetPosition(1), me.Nail->position());
    }
    EXPECT_LE(lowest, -72.0f);
    EXPECT_GE(highest, 72.0f);
}

TEST_F(CharacterTest, ADropGoesFiveUnitsDownInHalfASecondAndComesBackWhereTheSwingStopped) {
    Load(0);
    StartMatch();
    RunSeconds(0.3f);
    TapGround();
    ASSERT_TRUE(Me()->IsDropping());
    const Vector3 top = Me()->Nail->position();
    const float phase = Me()->MoveTime;
    // Counts frames until the condition holds and turns them into seconds. The limit of 200
    // frames, 4 seconds, makes a drop that never ends fail the time check instead of hanging the
    // test.
    const auto seconds = [this](const std::function<bool()>& until) {
        int frames = 0;
        while (!until() && frames < 200) {
            RunFrame();
            ++frames;
        }
        return static_cast<float>(frames) * kFrameTime;
    };
    // Either sound marks the bottom, so the timing does not depend on whether this drop hits.
    const float down =
        seconds([&] { return h.SoundsPlayed("BotolCorrect") + h.SoundsPlayed("BotolWrong") > 0; });
    EXPECT_NEAR(down, 0.5f, kFrameTime + 1e-4f);
    EXPECT_NEAR(Me()->Nail->position().y, top.y - 5.0f, 1e-3f);
    EXPECT_EQ(Me()->Nail->position().x, top.x);
    const float up = seconds([&] { return !Me()->IsDropping(); });
    EXPECT_NEAR(up, 0.5f, kFrameTime + 1e-4f);
    EXPECT_TRUE(Me()->Moving);
    EXPECT_EQ(Me()->Nail->position(), top);
    EXPECT_NEAR(Me()->MoveTime, phase, 1e-6f) << "the swing waits while the nail is down";
}

}  // namespace
}  // namespace Tavoro::JarumBotol
