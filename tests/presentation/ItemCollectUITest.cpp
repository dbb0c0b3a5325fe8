/*
 * Checks how flying pictures and score texts move, fade, shrink and end. Apart from the blend
 * curve's own check, the tests put effects in a list, run an engine frame and then step the list
 * with that frame's scaled delta time. Tick counts an effect's seconds up to one; past that the
 * effect leaves the list and its element is destroyed. A landing picture also raises the coin
 * count through the callback, while a text does not.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ItemCollectUI.h"
#include "tests/support/Harness.h"

namespace {

class ItemCollectUITest : public ::testing::Test {
protected:
    // A coin picture (or score text) at (100, 100), white and full size, flying to (300, 500).
    ItemCollectUI MakeEffect(ItemCollectContentType type, ItemCollectAnimType anim) {
        GameObject* item = GameObject::Create("Effect", canvas);
        auto* rect = item->AddComponent<RectTransform>();
        if (type == ItemCollectContentType::Image) {
            item->AddComponent<Image>()->SetColor(Color::white());
        } else {
            item->AddComponent<Text>()->SetColor(Color::white());
        }
        item->transform()->SetPosition({100, 100, 0});
        ItemCollectUI e;
        e.Item = rect;
        e.ContentType = type;
        e.AnimType = anim;
        e.TargetFollowPosition = {300, 500, 0};
        e.StartPosition = item->transform()->position();
        e.StartColor = Color::white();
        e.StartScale = Vector3::one();
        return e;
    }
    // The null camera is enough for effects whose target is not in world space.
    void Step() {
        StepItemCollects(effects, nullptr, Time::deltaTime(), [this] { ++coinsLanded; });
    }
    // The frame comes first because it refreshes Time::deltaTime(), which Step reads.
    void RunFrameAndStep(float frameTime) {
        harness.backend.SetFrameTime(frameTime);
        harness.backend.RunFrame();
        Step();
    }

    Harness harness;
    // Members are built in declaration order, so the harness exists before the canvas object is
    // created.
    Transform* canvas = [] {
        GameObject* o = GameObject::Create("Canvas");
        o->AddComponent<Canvas>();
        return o->transform();
    }();
    std::vector<ItemCollectUI> effects;
    int coinsLanded = 0;
};

TEST_F(ItemCollectUITest, ParametricBlendIsSlowAtBothEnds) {
    const std::vector<std::pair<float, float>> table = {
        {0.0f, 0.0f}, {0.25f, 0.1f}, {0.5f, 0.5f}, {0.75f, 0.9f}, {1.0f, 1.0f}};
    // These points fit t² / (t² + (1 - t)²): at 0.25 that is 0.0625 / 0.625 = 0.1, and 0.75
    // mirrors it at 0.9.
    for (auto [t, expected] : table) EXPECT_NEAR(ParametricBlend(t), expected, 1e-6f) << t;
}

// Two frames bring Tick to 0.5: x reaches 200 between 100 and 300, y reaches 300 between 100 and
// 500, and alpha and scale fall from 1 to 0.5.
TEST_F(ItemCollectUITest, HalfwayALinearEffectIsHalfwayHalfFadedAndHalfSize) {
    effects.push_back(MakeEffect(ItemCollectContentType::Image, ItemCollectAnimType::Linear));
    Ref<RectTransform> item = effects[0].Item;
    RunFrameAndStep(0.25f);
    RunFrameAndStep(0.25f);
    EXPECT_EQ(item->transform()->position(), Vector3(200, 300, 0));
    EXPECT_NEAR(item->gameObject()->GetComponent<Image>()->color().a, 0.5f, 1e-5f);
    EXPECT_EQ(item->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(ItemCollectUITest, AnEaseInOutEffectCoversATenthOfTheWayAtAQuarterSecond) {
    effects.push_back(MakeEffect(ItemCollectContentType::Text, ItemCollectAnimType::EaseInOut));
    Ref<RectTransform> item = effects[0].Item;
    RunFrameAndStep(0.25f);
    EXPECT_NEAR(item->transform()->position().y, 100 + 0.1f * 400, 1e-3f);
}

TEST_F(ItemCollectUITest, ALongLastFrameLandsExactlyOnTheDestinationAndEnds) {
    effects.push_back(MakeEffect(ItemCollectContentType::Image, ItemCollectAnimType::Linear));
    // Held apart from the list because the step removes effects[0]; the Ref tests false once the
    // element is destroyed.
    Ref<RectTransform> item = effects[0].Item;
    effects[0].Tick = 0.9f;
    // A coin lands as one coin; the element goes away at once.
    RunFrameAndStep(0.3f);
    EXPECT_TRUE(effects.empty());
    EXPECT_FALSE(item);
    EXPECT_EQ(coinsLanded, 1);
}

TEST_F(ItemCollectUITest, EffectsEndingTogetherBothEndAndTheNextStillAdvances) {
    for (int i = 0; i < 3; ++i) {
        effects.push_back(
            MakeEffect(i == 1 ? ItemCollectContentType::Text : ItemCollectContentType::Image,
                       ItemCollectAnimType::Linear));
    }
    // The two that end are neighbours, both at 0.95 + 0.1 = 1.05. A removal that skipped the
    // following entry would leave the text in the list or the third effect without its 0.1 step.
    effects[0].Tick = effects[1].Tick = 0.95f;
    RunFrameAndStep(0.1f);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0].Tick, 0.1f, 1e-6f);
    EXPECT_EQ(coinsLanded, 1) << "only the picture is a coin";
}

TEST_F(ItemCollectUITest, OffsetsApplyToMovingAndProjectedTargetsButNotToAFixedScreenPoint) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    Transform* counter = GameObject::Create("Counter")->transform();
    counter->SetPosition({50, 60, 0});

    ItemCollectUI fixed = MakeEffect(ItemCollectContentType::Image, ItemCollectAnimType::Linear);
    fixed.FollowOffset = {1000, 1000, 0};
    ItemCollectUI moving = fixed;
    // Each copy gets an element of its own, or the last one stepped would overwrite the positions
    // of the others.
    moving.Item = MakeEffect(ItemCollectContentType::Image, ItemCollectAnimType::Linear).Item;
    moving.TargetFollowTransform = counter;
    ItemCollectUI world = fixed;
    world.Item = MakeEffect(ItemCollectContentType::Image, ItemCollectAnimType::Linear).Item;
    world.Space = ItemCollectFollowSpace::World;
    world.TargetFollowPosition = {0, 0, 10};
    // The 0.005 frame brings each Tick to 0.5, so x is a midpoint: (100 + 300) / 2 = 200 for the
    // fixed point, its offset ignored, and (100 + 1050) / 2 = 575 for the counter at 50 plus 1000.
    for (ItemCollectUI* e : {&fixed, &moving, &world}) e->Tick = 0.495f;
    effects = {fixed, moving, world};
    std::vector<Ref<RectTransform>> items = {fixed.Item, moving.Item, world.Item};
    harness.backend.SetFrameTime(0.005f);
    harness.backend.RunFrame();
    // Stepped directly because the world target needs the camera; nothing lands here, so the
    // callback can be empty.
    StepItemCollects(effects, camera, Time::deltaTime(), {});
    const Vector3 projected = camera->WorldToScreenPoint({0, 0, 10});
    // Halfway from x = 100 to each destination.
    auto halfwayTo = [](float destination) { return (100.0f + destination) / 2.0f; };
    EXPECT_NEAR(items[0]->transform()->position().x, halfwayTo(300.0f), 1e-2f);
    EXPECT_NEAR(items[1]->transform()->position().x, halfwayTo(1050.0f), 1e-2f);
    EXPECT_NEAR(items[2]->transform()->position().x, halfwayTo(projected.x + 1000.0f), 1e-2f);
}

TEST_F(ItemCollectUITest, StoppedGameTimeHoldsEffectsStill) {
    effects.push_back(MakeEffect(ItemCollectContentType::Image, ItemCollectAnimType::Linear));
    Time::SetTimeScale(0.0f);
    // At normal speed ten frames of 0.1 would make up a whole flight; a zero scale makes each
    // delta time zero.
    for (int i = 0; i < 10; ++i) RunFrameAndStep(0.1f);
    EXPECT_EQ(effects[0].Tick, 0.0f);
    EXPECT_EQ(effects[0].Item->transform()->position(), Vector3(100, 100, 0));
}

}  // namespace
