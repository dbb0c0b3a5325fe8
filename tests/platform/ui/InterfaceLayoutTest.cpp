#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/Ads.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/support/InterfaceLayout.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

// The walker the screens' layout tests rely on finds each kind of collision, and only those.
class InterfaceLayoutTest : public ::testing::Test {
protected:
    Text* Label(const std::string& name, Transform* parent, const Rect& area) {
        Text* text = MakeElement(name, parent, area)->gameObject()->AddComponent<Text>();
        text->SetText(name);
        return text;
    }

    // A white page under everything, far past the screen's edges, so the labels' black reads
    // wherever they stand; it takes no press.
    Image* Page() {
        Image* page = MakeElement("Page", canvas->transform(), Rect(-2000, -2000, 4000, 4000))
                          ->gameObject()
                          ->AddComponent<Image>();
        page->SetRaycastTarget(false);
        return page;
    }

    Engine engine;
    Canvas* canvas = MakeCanvas();
    Image* page = Page();
    int clicks = 0;
    // The banner strip is 50 pixels high on the 360 x 720 screen.
    const float banner = AdsService::BannerHeight(Screen::width(), Screen::height());
};

TEST_F(InterfaceLayoutTest, ButtonsSideBySideWithTheirOwnLabelsAreFine) {
    Button* play = MakeButton("Play", canvas->transform(), Rect(20, 100, 100, 50), clicks);
    MakeButton("Shop", canvas->transform(), Rect(120, 100, 100, 50), clicks);
    Label("Caption", play->transform(), Rect(45, 0, 55, 50));
    // A button inside a button, as a shop slot holds its buy button.
    MakeButton("Inner", play->transform(), Rect(10, 10, 30, 30), clicks);
    Label("Title", canvas->transform(), Rect(0, 600, 360, 60));
    EXPECT_EQ(InterfaceLayout::VisibleElements().size(), 5u);
    EXPECT_TRUE(InterfaceLayout::Problems().empty())
        << InterfaceLayout::Describe(InterfaceLayout::Problems());
}

TEST_F(InterfaceLayoutTest, EachKindOfCollisionIsNamed) {
    MakeButton("Play", canvas->transform(), Rect(20, 300, 100, 50), clicks);
    MakeButton("Shop", canvas->transform(), Rect(100, 320, 100, 50), clicks);
    Label("Level", canvas->transform(), Rect(180, 340, 60, 20));
    MakeButton("Sound", canvas->transform(), Rect(20, banner - 10.0f, 40, 40), clicks);
    Label("Far", canvas->transform(), Rect(340, 500, 60, 20));
    const std::vector<std::string> problems = InterfaceLayout::Problems();
    const std::vector<std::string> expected = {
        "Canvas/Play overlaps Canvas/Shop",
        "Canvas/Shop overlaps Canvas/Level",
        "Canvas/Sound lies in the banner's strip",
        "Canvas/Far reaches off the screen",
    };
    EXPECT_EQ(problems.size(), expected.size()) << InterfaceLayout::Describe(problems);
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end()) << line;
    }
}

// What a mask hides is not there for the player: scrolled out of view it collides with
// nothing, and half hidden it counts only where it shows.
TEST_F(InterfaceLayoutTest, WhatAMaskHidesCountsForNothing) {
    RectTransform* view = MakeElement("View", canvas->transform(), Rect(0, 200, 360, 200));
    view->gameObject()->AddComponent<RectMask>();
    MakeButton("Hidden", view->transform(), Rect(0, 220, 100, 50), clicks);
    MakeButton("Half", view->transform(), Rect(0, -25, 100, 50), clicks);
    MakeButton("Below", canvas->transform(), Rect(0, 150, 100, 50), clicks);
    Label("Empty", canvas->transform(), Rect(0, 150, 100, 50))->SetText("");
    const std::vector<InterfaceLayout::Element> elements = InterfaceLayout::VisibleElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].path, "Canvas/View/Half");
    EXPECT_EQ(elements[0].rect, Rect(0, 200, 100, 25));
    EXPECT_TRUE(InterfaceLayout::Problems().empty())
        << InterfaceLayout::Describe(InterfaceLayout::Problems());
}

// Labels are compared by the text the window draws, not by their boxes: a caption and its value
// may share one row from its two ends, but two texts drawn over each other, or a text too long
// for its box, are faults.
TEST_F(InterfaceLayoutTest, LabelsCollideWhereTheirTextsAreDrawn) {
    Transform* row = MakeElement("Row", canvas->transform(), Rect(20, 400, 320, 40))->transform();
    Label("Caption", row, Rect(0, 0, 320, 40))->SetAlignment(TextAnchor::MiddleLeft);
    Label("Value", row, Rect(0, 0, 320, 40))->SetAlignment(TextAnchor::MiddleRight);
    EXPECT_TRUE(InterfaceLayout::Problems().empty())
        << InterfaceLayout::Describe(InterfaceLayout::Problems());

    Label("Over", canvas->transform(), Rect(20, 405, 320, 30))
        ->SetAlignment(TextAnchor::MiddleLeft);
    Text* tight = Label("Tight", canvas->transform(), Rect(20, 200, 60, 20));
    tight->SetText("a text far too long for its box");
    const std::vector<std::string> problems = InterfaceLayout::Problems();
    const std::vector<std::string> expected = {
        "Canvas/Row/Caption overlaps Canvas/Over",
        "Canvas/Tight does not fit its text",
    };
    EXPECT_EQ(problems, expected) << InterfaceLayout::Describe(problems);
}

// A pause or end panel's backdrop covers the screen and takes every press: what it covers is
// out of the player's reach, so it collides with nothing on the panel.
TEST_F(InterfaceLayoutTest, WhatAScreenWideBackdropCoversIsLeftOut) {
    MakeButton("Behind", canvas->transform(), Rect(20, 300, 100, 50), clicks);
    Label("Lane", canvas->transform(), Rect(20, 400, 200, 40));
    RectTransform* backdrop = MakeElement("Backdrop", canvas->transform(), Rect(0, 0, 360, 720));
    backdrop->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.5f));
    MakeButton("Resume", canvas->transform(), Rect(20, 310, 100, 50), clicks);
    Label("Title", canvas->transform(), Rect(20, 400, 200, 40));
    const std::vector<InterfaceLayout::Element> elements = InterfaceLayout::VisibleElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].path, "Canvas/Resume");
    EXPECT_EQ(elements[1].path, "Canvas/Title");
    EXPECT_TRUE(InterfaceLayout::Problems().empty())
        << InterfaceLayout::Describe(InterfaceLayout::Problems());
}

// Every label must stand out from what is drawn behind it: 4.5:1, or 3:1 from 24 units up.
// Where nothing covers it the world shows through, which may be any colour, so a label there
// reads only with an outline; a picture behind a label counts by its own pixels.
TEST_F(InterfaceLayoutTest, ATextThatDoesNotStandOutFromItsBackdropIsNamedWithItsFigure) {
    page->SetColor(Color::FromHex(0xD62828FFu));
    Text* yellow = Label("Waktu", canvas->transform(), Rect(20, 600, 200, 30));
    yellow->SetColor(Color::FromHex(0xF2C230FFu));
    yellow->SetFontSize(16);
    Text* large = Label("Judul", canvas->transform(), Rect(20, 500, 300, 40));
    large->SetColor(Color::FromHex(0xF2C230FFu));
    large->SetFontSize(30);
    Text* white = Label("Putih", canvas->transform(), Rect(20, 400, 200, 30));
    white->SetColor(Color::white());
    const std::vector<std::string> expected = {
        "Canvas/Waktu \"Waktu\" reads at 2.99:1 (needs 4.5:1)",
        "Canvas/Judul \"Judul\" reads at 2.99:1 (needs 3.0:1)",
    };
    EXPECT_EQ(InterfaceLayout::Problems(), expected);

    page->gameObject()->SetActive(false);
    white->gameObject()->AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.75f);
    const std::vector<std::string> problems = InterfaceLayout::Problems();
    EXPECT_EQ(problems.size(), 2u) << InterfaceLayout::Describe(problems);
    for (const std::string& line : problems) {
        EXPECT_NE(line.find("reads at 1.00:1"), std::string::npos) << line;
        EXPECT_EQ(line.find("Putih"), std::string::npos) << "the outlined text reads anywhere";
    }
}

// A picture under a text counts by the pixels the window paints for it: white over the gold coin
// does not read, the ink of the kit does.
TEST_F(InterfaceLayoutTest, APictureBehindATextCountsByItsOwnPixels) {
    Image* coin = MakeElement("Coin", canvas->transform(), Rect(20, 300, 200, 200))
                      ->gameObject()
                      ->AddComponent<Image>();
    coin->SetSprite(std::make_shared<const Sprite>(Sprite{"coin", 64, 64}));
    Text* white = Label("Putih", canvas->transform(), Rect(60, 385, 120, 30));
    white->SetColor(Color::white());
    const std::vector<std::string> problems = InterfaceLayout::Problems();
    ASSERT_EQ(problems.size(), 1u) << InterfaceLayout::Describe(problems);
    EXPECT_TRUE(problems[0].starts_with("Canvas/Putih \"Putih\" reads at ")) << problems[0];
    white->SetColor(Color::FromHex(0x2B2118FFu));
    EXPECT_TRUE(InterfaceLayout::Problems().empty())
        << InterfaceLayout::Describe(InterfaceLayout::Problems());
}

}  // namespace
