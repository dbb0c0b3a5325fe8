#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/SoundPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/AdManager.h"
#include "shop/ShopSlot.h"
#include "shop/SkinCatalogue.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/InterfaceLayout.h"

namespace {

class ShopSceneTest : public ShopFixture {
protected:
    ScrollRect& Scroll() const {
        return *Shop().ItemsContent->parent()->gameObject()->GetComponent<ScrollRect>();
    }
    Rect View() const { return Scroll().GetComponent<RectTransform>()->ScreenRect(); }
    Rect SlotRect(int index) const {
        return Slot(index)->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    }
    // Down, moved in four frames' steps, up where the move ended.
    void Drag(Vector2 from, Vector2 by) {
        h.backend.Press(from);
        h.backend.RunFrame();
        for (int step = 1; step <= 4; ++step) {
            h.backend.Move(from + by * (static_cast<float>(step) / 4.0f));
            h.backend.RunFrame();
        }
        h.backend.Release(from + by);
        h.backend.RunFrame();
    }
};

TEST_F(ShopSceneTest, TheSceneCarriesEverythingTheShopNeeds) {
    OpenShop();
    EXPECT_GE(Catalogue().Skins.size(), 10u);
    EXPECT_NE(FindObjectOfType<SoundPlayer>(), nullptr);
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 1u);
    const auto* adManager = FindObjectOfType<QelManager::AdManager>();
    ASSERT_NE(adManager, nullptr);
    EXPECT_TRUE(adManager->isActiveAndEnabled());
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 1);
    EXPECT_EQ(ads.RewardedVideoSkippedListenerCount(), 1);

    EXPECT_FALSE(NotEnoughCoinMenu()->activeSelf());
    ASSERT_TRUE(Shop().PreviewBody);
    Transform* character = Shop().PreviewBody->parent()->GetChild(1);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(SkinManager::ReadSkeleton(character->gameObject()).bones.size(), 7u);
}

// Every slot stands whole in a cell of its own, in the list's content, which is as tall as its
// rows; the list is taller than its view on the desktop window, so it scrolls.
TEST_F(ShopSceneTest, EverySkinHasAWholeSlotInItsOwnCellOfTheScrollingList) {
    OpenShop();
    ASSERT_EQ(SlotCount(), static_cast<int>(Catalogue().Skins.size()));
    const Rect content =
        Shop().ItemsContent->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    std::set<std::pair<float, float>> corners;
    for (int index = 0; index < SlotCount(); ++index) {
        SCOPED_TRACE("slot " + std::to_string(index));
        EXPECT_TRUE(ShopSlot(Slot(index)).IsComplete());
        const Rect rect = SlotRect(index);
        EXPECT_GE(rect.xMin(), content.xMin());
        EXPECT_LE(rect.xMax(), content.xMax());
        EXPECT_GE(rect.yMin(), content.yMin());
        EXPECT_LE(rect.yMax(), content.yMax());
        corners.insert({rect.x, rect.y});
    }
    EXPECT_EQ(corners.size(), static_cast<std::size_t>(SlotCount()));
    EXPECT_GT(Scroll().scrollRange(), 0.0f);
}

// Dragging up the list brings the last skin whole into view, and it can be bought there.
TEST_F(ShopSceneTest, TheListScrollsToTheLastSkinAndItCanBeBought) {
    const int last = static_cast<int>(LoadSkinCatalogue(SkinCatalogueFile()).size()) - 1;
    SeedRecord(LoadSkinCatalogue(SkinCatalogueFile()).back().Price);
    OpenShop();
    EXPECT_FALSE(View().Contains(SlotRect(last).center())) << "out of view at first";
    const Vector2 middle = View().center();
    for (int swipe = 0; swipe < 3; ++swipe) Drag(middle, Vector2(0.0f, View().height * 0.8f));
    h.backend.RunFrames(60);
    const Rect lastSlot = SlotRect(last);
    EXPECT_GE(lastSlot.yMin(), View().yMin() - 0.5f);
    EXPECT_LE(lastSlot.yMax(), View().yMax() + 0.5f);
    EXPECT_FLOAT_EQ(Scroll().verticalNormalizedPosition(), 0.0f);

    Tap(Slot(last));
    ASSERT_EQ(Shop().SelectedSlotIndex(), last);
    Tap(SlotView(Slot(last)).buyButton);
    EXPECT_EQ(Stored().CurrentSkinIdx, last);
    EXPECT_EQ(Stored().CoinCount, 0);
}

// A finger that lands on a buy button and then scrolls the list has not pressed it.
TEST_F(ShopSceneTest, APressThatDragsTheListBuysNothing) {
    SeedRecord(100000);
    OpenShop();
    Tap(Slot(2));
    Transform* buy = SlotView(Slot(2)).buyButton;
    ASSERT_TRUE(buy->gameObject()->activeInHierarchy());
    const GameData before = Stored();
    Drag(buy->gameObject()->GetComponent<RectTransform>()->ScreenRect().center(),
         Vector2(0.0f, 60.0f));
    EXPECT_EQ(Stored(), before);
    EXPECT_GT(
        Shop().ItemsContent->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y,
        0.0f);
    EXPECT_EQ(Shop().SelectedSlotIndex(), 2);
}

struct ScreenSize {
    int width;
    int height;
};

// On the narrow phone, the desktop window and a wide window: the controls and labels clear of
// each other and of the banner's strip, with the list at its top and at its bottom, and the
// preview character standing in the room left for it.
TEST_F(ShopSceneTest, TheShopHoldsOnEveryScreen) {
    for (const ScreenSize& size :
         {ScreenSize{300, 900}, ScreenSize{405, 810}, ScreenSize{800, 500}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Screen::SetSize(size.width, size.height);
        OpenShop();
        h.backend.RunFrame();
        std::vector<std::string> problems = InterfaceLayout::Problems();
        EXPECT_TRUE(problems.empty()) << InterfaceLayout::Describe(problems);
        Scroll().SetVerticalNormalizedPosition(0.0f);
        h.backend.RunFrame();
        problems = InterfaceLayout::Problems();
        EXPECT_TRUE(problems.empty()) << "scrolled down:\n" << InterfaceLayout::Describe(problems);
        // A locked skin chosen shows its buy button; with too few coins the message says so.
        Scroll().SetVerticalNormalizedPosition(1.0f);
        h.backend.RunFrame();
        Tap(Slot(2));
        problems = InterfaceLayout::Problems();
        EXPECT_TRUE(problems.empty()) << "buy button:\n" << InterfaceLayout::Describe(problems);
        Tap(SlotView(Slot(2)).buyButton);
        ASSERT_TRUE(NotEnoughCoinMenu()->activeSelf());
        problems = InterfaceLayout::Problems();
        EXPECT_TRUE(problems.empty()) << "too few coins:\n" << InterfaceLayout::Describe(problems);

        const Rect room =
            World::Current().Find("PreviewArea")->GetComponent<RectTransform>()->ScreenRect();
        Transform* stage = Shop().PreviewBody->parent();
        const Vector3 feet = Camera::main()->WorldToScreenPoint(stage->position());
        const Vector3 head =
            Camera::main()->WorldToScreenPoint(stage->TransformPoint(Vector3(0.0f, 1.9f, 0.0f)));
        EXPECT_TRUE(room.Contains(feet.xy())) << feet.x << ", " << feet.y;
        EXPECT_TRUE(room.Contains(head.xy())) << head.x << ", " << head.y;
        EXPECT_GT(head.y - feet.y, room.height * 0.6f) << "the character fills its room";
    }
}

}  // namespace
