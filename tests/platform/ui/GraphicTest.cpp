/*
 * Checks the values that images and texts start with and the ones they keep after being set.
 * Out-of-range input is brought to the nearest allowed value instead of being stored, and a sprite
 * is shared between images by pointer. Each test creates its own engine before the first object.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

struct FillCase {
    float asked;
    float kept;
};

TEST(GraphicTest, FillAmountStaysBetweenNothingAndAll) {
    Engine engine;
    Image* image = GameObject::Create("timer")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    // Values below 0 become 0 and values above 1 become 1. NaN needs its own case because it
    // compares false with both limits, so a plain clamp could let it through; it has to end as 0.
    const std::vector<FillCase> cases = {
        {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f},
        {-0.5f, 0.0f},  {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const FillCase& c : cases) {
        image->SetFillAmount(c.asked);
        EXPECT_EQ(image->fillAmount(), c.kept) << c.asked;
    }
}

TEST(GraphicTest, ImagesShareTheirSpriteAndStartAsPlainWhiteRectangles) {
    Engine engine;
    Image* a = GameObject::Create("a")->AddComponent<Image>();
    Image* b = GameObject::Create("b")->AddComponent<Image>();
    EXPECT_EQ(a->sprite(), nullptr);
    EXPECT_EQ(a->color(), Color::white());
    EXPECT_EQ(a->type(), Image::Type::Simple);
    EXPECT_TRUE(a->raycastTarget());

    auto coin = std::make_shared<const Sprite>(Sprite{"coin", 64, 64});
    a->SetSprite(coin);
    b->SetSprite(coin);
    EXPECT_EQ(a->sprite().get(), b->sprite().get());
    // One owner is the local pointer and the other two are the images, so neither image made a
    // copy of the sprite.
    EXPECT_EQ(coin.use_count(), 3);
    EXPECT_EQ(a->sprite()->name, "coin");
}

TEST(GraphicTest, TextKeepsItsStringSizeAndAlignment) {
    Engine engine;
    Text* label = GameObject::Create("price")->AddComponent<Text>();
    EXPECT_EQ(label->color(), Color::black());
    EXPECT_EQ(label->fontSize(), Text::kDefaultFontSize);
    label->SetText("250");
    label->SetFontSize(-3);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(label->text(), "250");
    // A negative size is kept as 0, so -3 does not survive.
    EXPECT_EQ(label->fontSize(), 0);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->color(), Color(1.0f, 1.0f, 1.0f, 0.5f));
}

}  // namespace
