/*
 * Follows what the player sees when the line gains or loses people: the count, the floating
 * changes, the camera shake and the jolt of the planks. One short level supplies the events in a
 * fixed order, two joins and then two losses, and the tests wait for each by watching the line's
 * size or its pushing state. Resting values are read before the effect and compared again after
 * it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CameraController.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

// Two people to gather on the middle of the road, then a block of two.
LevelData JoinThenPay() {
    // The line goes from 1 to 3 people and back to 1. The block is 5 wide, as wide as the road, so
    // it cannot be passed, and its count of 2 still leaves one person alive.
    LevelData level = PlainLevel("Feel", 80);
    level.waitingPeople = {{0, 8, 180}, {0, 12, 180}};
    level.obstacles = {{0, 30, 5, 2}};
    return level;
}

class FeedbackTest : public BakiakSceneTest {
protected:
    void SetUp() override { Load(StaticOnly({JoinThenPay()})); }

    Text* Count() const {
        return FindAnywhere("PeopleCount", Line()->transform())->gameObject()->GetComponent<Text>();
    }
    // Every floating text on screen now.
    std::vector<std::string> Floating() const {
        std::vector<std::string> texts;
        Transform* parent = Level()->UIParticlesParent->transform();
        // Looks at direct children only and passes over those without a Text.
        for (int i = 0; i < parent->childCount(); ++i) {
            if (auto* text = parent->GetChild(i)->gameObject()->GetComponent<Text>()) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }
    static bool Holds(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The count above the line follows every join and loss, pops at each change and lets the
// change float up from it.
TEST_F(FeedbackTest, TheCountFollowsJoinsAndLossesAndTheChangeFloatsUp) {
    h.backend.RunFrame();
    EXPECT_EQ(Count()->text(), "1");
    // Read before the first join, so it is the size the pop must return to.
    const int resting = Count()->fontSize();
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Line()->GetBodies().size() == 2; }, 3.0f));
    // The wait ends on the line's size; this frame lets the label catch up with it.
    h.backend.RunFrame();
    EXPECT_EQ(Count()->text(), "2");
    EXPECT_GT(Count()->fontSize(), resting);
    EXPECT_TRUE(Holds(Floating(), "+1"));
    ASSERT_TRUE(RunUntil([&] { return Line()->GetBodies().size() == 3; }, 3.0f));
    // Half a second lets the pop end, while the block at z = 30 is still well ahead of the second
    // person at z = 12.
    RunSeconds(0.5f);
    EXPECT_EQ(Count()->text(), "3");
    EXPECT_EQ(Count()->fontSize(), resting);
    ASSERT_TRUE(RunUntil([&] { return Line()->GetBodies().size() == 2; }, 6.0f));
    h.backend.RunFrame();
    EXPECT_EQ(Count()->text(), "2");
    EXPECT_TRUE(Holds(Floating(), "-1"));
    ASSERT_TRUE(RunUntil([&] { return Line()->GetBodies().size() == 1; }, 2.0f));
    h.backend.RunFrame();
    EXPECT_EQ(Count()->text(), "1");
}

// Each person a block takes shakes the view and jolts the clogs; both settle afterwards.
TEST_F(FeedbackTest, ABlockTakingAPersonShakesTheViewAndJoltsTheClogs) {
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Line()->GetPushingMainObstacle(); }, 8.0f));
    // The shake is read from the local position of the controller's first child, so the
    // controller's own movement along the road does not count as shaking.
    Transform* view = FindObjectOfType<CameraController>()->transform()->GetChild(0);
    Transform* plank = Line()->BakiakStickL->Find("Plank");
    const float plankRest = plank->localPosition().y;
    bool shook = false;
    bool jolted = false;
    const std::size_t before = Line()->GetBodies().size();
    // The time limit ends the loop even if the block never takes anyone.
    while (Line()->GetBodies().size() == before && Time::time() < 20.0f) {
        h.backend.RunFrame();
    }
    for (int frame = 0; frame < 10; ++frame) {
        // Sampled before each frame runs, so the frame that took the person is included. The flags
        // keep a hit from any of the ten samples, since a shake may pass through rest.
        shook = shook || view->localPosition() != Vector3::zero();
        jolted = jolted || plank->localPosition().y > plankRest + 0.01f;
        h.backend.RunFrame();
    }
    EXPECT_TRUE(shook);
    EXPECT_TRUE(jolted);
    // The block takes a second person too, so settling is measured only once the pushing has
    // ended.
    ASSERT_TRUE(RunUntil([&] { return !Line()->GetPushingMainObstacle(); }, 3.0f));
    RunSeconds(0.5f);
    EXPECT_EQ(view->localPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(plank->localPosition().y, plankRest);
}

}  // namespace
}  // namespace Tavoro::Bakiak
