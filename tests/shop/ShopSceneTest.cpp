#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/SoundPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "shop/ShopSlot.h"
#include "tests/shop/ShopFixture.h"

namespace {

class ShopSceneTest : public ShopFixture {};

TEST_F(ShopSceneTest, TheSceneCarriesEverythingTheShopNeeds) {
    OpenShop();
    EXPECT_GE(Catalogue().Skins.size(), 6u);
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

TEST_F(ShopSceneTest, EverySkinHasAWholeSlotInItsOwnCellOnScreen) {
    OpenShop();
    ASSERT_EQ(SlotCount(), static_cast<int>(Catalogue().Skins.size()));
    const Rect screen(0.0f, 0.0f, 360.0f, 720.0f);
    std::set<std::pair<float, float>> corners;
    for (int index = 0; index < SlotCount(); ++index) {
        SCOPED_TRACE("slot " + std::to_string(index));
        EXPECT_TRUE(ShopSlot(Slot(index)).IsComplete());
        const Rect rect = Slot(index)->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(screen.Contains(rect.min()));
        EXPECT_TRUE(screen.Contains(rect.max() - Vector2(0.5f, 0.5f)));
        corners.insert({rect.x, rect.y});
    }
    EXPECT_EQ(corners.size(), static_cast<std::size_t>(SlotCount()));
}

TEST_F(ShopSceneTest, TheButtonsOfTheScreenLieOnScreenApartFromTheList) {
    OpenShop();
    const Rect list =
        Shop().ItemsContent->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    for (const char* name : {"BackButton", "CoinButton"}) {
        SCOPED_TRACE(name);
        GameObject* button = World::Current().Find(name);
        ASSERT_NE(button, nullptr);
        const Vector2 centre = button->GetComponent<RectTransform>()->ScreenRect().center();
        EXPECT_TRUE(Rect(0.0f, 0.0f, 360.0f, 720.0f).Contains(centre));
        EXPECT_FALSE(list.Contains(centre));
    }
}

}  // namespace
