/*
 * Checks which graphics a canvas hands out for drawing, and in what order. The fixture builds one
 * small tree of a backdrop, a menu holding a title, and a footer, and the tests change that tree
 * and collect again. Order comes from the hierarchy: a parent is followed by its children, then by
 * its next sibling. Root canvases are ordered by the same walk, and an image outside a canvas
 * reports none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

class CanvasTest : public ::testing::Test {
protected:
    std::vector<Graphic*> Drawn(const Canvas* c) const {
        std::vector<Graphic*> out;
        c->CollectGraphics(out);
        return out;
    }

    // Members are built in declaration order, so the engine has to stay first: the canvas and its
    // elements are created while it exists and it is destroyed after them.
    Engine engine;
    Canvas* canvas = MakeCanvas();
    Image* backdrop = MakeImage("backdrop", canvas->transform(), Rect(0, 0, 360, 720));
    Image* menu = MakeImage("menu", canvas->transform(), Rect(40, 200, 280, 320));
    Text* title = MakeElement("title", menu->transform(), Rect(10, 260, 260, 40))
                      ->gameObject()
                      ->AddComponent<Text>();
    Image* footer = MakeImage("footer", canvas->transform(), Rect(0, 0, 360, 60));
};

TEST_F(CanvasTest, CollectsGraphicsInHierarchyOrder) {
    EXPECT_EQ(Drawn(canvas), (std::vector<Graphic*>{backdrop, menu, title, footer}));
}

TEST_F(CanvasTest, ASiblingIndexChangeChangesTheDrawOrder) {
    // A backdrop moved into the menu's place draws right behind it.
    footer->transform()->SetSiblingIndex(menu->transform()->GetSiblingIndex());
    // The footer takes index 1 and pushes the menu to 2; the title moves along because it is the
    // menu's child.
    EXPECT_EQ(Drawn(canvas), (std::vector<Graphic*>{backdrop, footer, menu, title}));
}

TEST_F(CanvasTest, SkipsInactiveAndDisabledGraphicsAndTurnedOffNestedCanvases) {
    backdrop->SetEnabled(false);
    footer->gameObject()->SetActive(false);
    EXPECT_EQ(Drawn(canvas), (std::vector<Graphic*>{menu, title}));

    Canvas* nested = menu->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(Drawn(canvas), (std::vector<Graphic*>{menu, title}));
    nested->SetEnabled(false);
    // The menu's image sits on the nested canvas's own object and still goes, together with the
    // title below it. The backdrop and footer were switched off above, so nothing is left.
    EXPECT_TRUE(Drawn(canvas).empty());
}

TEST_F(CanvasTest, ADisabledCanvasDrawsNothing) {
    canvas->SetEnabled(false);
    EXPECT_TRUE(Drawn(canvas).empty());
    EXPECT_TRUE(Canvas::RootCanvasesInDrawOrder().empty());
}

TEST_F(CanvasTest, RootCanvasesComeInHierarchyOrder) {
    Canvas* overlay = MakeCanvas("overlay");
    GameObject* holder = GameObject::Create("holder");
    Canvas* held = MakeCanvas("held");
    held->transform()->SetParent(holder->transform());
    // The held canvas is not at the top of the hierarchy but still counts as a root, since its
    // holder has no canvas.
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{canvas, overlay, held}));
    overlay->transform()->SetAsFirstSibling();
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{overlay, canvas, held}));
}

TEST_F(CanvasTest, GraphicsFindTheirCanvasAndBringARectTransform) {
    EXPECT_EQ(title->canvas(), canvas);
    GameObject* loose = GameObject::Create("loose");
    Image* image = loose->AddComponent<Image>();
    EXPECT_NE(image->rectTransform(), nullptr);
    EXPECT_EQ(image->canvas(), nullptr);
}

}  // namespace
