/*
 * Plays through the shop as a customer would: select a slot, buy or wear its skin, watch a video
 * for coins, go back. Most steps are taps on the laid-out scene, and the results are read from the
 * slots, the shop's data and the stored record. The shop's methods are called directly where no
 * visible button leads to the case. Owned skins, the worn skin and the selected slot vary
 * independently, and the slot check takes all three.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "services/AdManager.h"
#include "shop/SkinCatalogue.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/SceneLookup.h"

namespace {

using QelManager::AdManager;

// A skin that a fresh record does not own, so its slot starts out offering a purchase.
constexpr int kSkin = 2;

class ShopManagerTest : public ShopFixture {
protected:
    // What every slot shows, as a player reads the list: an owned skin says "USED" when it is worn
    // and "USE" otherwise, on its label while not selected and on its button while selected; any
    // other skin its price, beside the coin on its label or on its buy button; the selected slot
    // stands out in its own colour.
    void ExpectSlotTexts(const std::set<int>& owned, int worn, int selected) {
        // The caller must list skin 0 as owned even when the record's unlocked list leaves it out,
        // for the shop treats it as owned from the start.
        for (int index = 0; index < SlotCount(); ++index) {
            SCOPED_TRACE("slot " + std::to_string(index));
            const SlotView slot(Slot(index));
            const bool isOwned = owned.count(index) > 0;
            const bool isSelected = index == selected;
            EXPECT_EQ(slot.ownedShown, isOwned);
            EXPECT_EQ(slot.lockedShown, !isOwned);
            EXPECT_EQ(slot.ownedLabel, index == worn ? "USED" : "USE");
            EXPECT_EQ(slot.useText, index == worn ? "USED" : "USE");
            // Holds for owned and locked slots alike: selection switches label and button in both
            // groups, and ownership decides which group is visible.
            EXPECT_EQ(slot.ownedLabelShown, !isSelected);
            EXPECT_EQ(slot.useButtonShown, isSelected);
            EXPECT_EQ(slot.priceLabelShown, !isSelected);
            EXPECT_EQ(slot.buyButtonShown, isSelected);
            EXPECT_EQ(slot.priceLabel, std::to_string(Price(index)));
            EXPECT_EQ(slot.buyText, std::to_string(Price(index)));
            const Color tint = Slot(index)->gameObject()->GetComponent<Image>()->color();
            EXPECT_EQ(tint, isSelected ? Shop().SelectedSlotColor : Shop().NormalSlotColor);
        }
    }
};

struct PurchaseCase {
    const char* name;
    // Added to the price to get the seeded coins; -1 leaves the player one coin short.
    int coinsOverPrice;
    bool buys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PurchaseCase; failures then print the case's name instead of its bytes.
void PrintTo(const PurchaseCase& c, std::ostream* out) {
    *out << c.name;
}

class ShopPurchaseTest : public ShopFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseTest, TheBuyButtonBuysExactlyWhenTheCoinsCoverThePrice) {
    // The price is read from the shipped catalogue, so the test follows the content.
    const int price = LoadSkinCatalogue(SkinCatalogueFile()).at(kSkin).Price;
    // With a price of 0 the case that is one coin short would seed -1 coins and prove nothing.
    ASSERT_GT(price, 0);
    const int coins = price + GetParam().coinsOverPrice;
    SeedRecord(coins);
    OpenShop();
    ASSERT_EQ(Price(kSkin), price);

    Tap(Slot(kSkin));
    EXPECT_EQ(Shop().SelectedSlotIndex(), kSkin);
    // The slot has to be selected first, because the buy button shows on the selected slot alone.
    Tap(SlotView(Slot(kSkin)).buyButton);

    const GameData stored = Stored();
    EXPECT_EQ(Shop().SelectedSlotIndex(), kSkin);
    if (GetParam().buys) {
        EXPECT_EQ(stored.CoinCount, coins - price);
        // Just the bought skin is listed: the starting skin is owned without an entry here.
        EXPECT_EQ(stored.UnlockedSkins, std::vector<int>{kSkin});
        EXPECT_EQ(stored.CurrentSkinIdx, kSkin);
        EXPECT_FALSE(NotEnoughCoinMenu()->activeSelf());
    } else {
        EXPECT_EQ(stored.CoinCount, coins);
        EXPECT_TRUE(stored.UnlockedSkins.empty());
        EXPECT_EQ(stored.CurrentSkinIdx, 0);
        EXPECT_TRUE(NotEnoughCoinMenu()->activeSelf());
        // The slot keeps offering the purchase.
        EXPECT_TRUE(SlotView(Slot(kSkin)).buyButtonShown);
    }
    // The shop's record in memory and the saved one must agree after a refusal as well as after a
    // purchase.
    EXPECT_EQ(*Shop().Data, stored);
    EXPECT_EQ(CoinCounterText(), std::to_string(stored.CoinCount));
}

// For a price P the cases seed P, P - 1 and P + 7 coins; the purchases leave 0 and 7, and the
// refusal keeps P - 1. The first two sit on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Coins, ShopPurchaseTest,
                         ::testing::Values(PurchaseCase{"ExactPrice", 0, true},
                                           PurchaseCase{"OneCoinShort", -1, false},
                                           PurchaseCase{"MoreThanThePrice", 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A price the coins cannot pay: the shop says "Koin tidak cukup" for a moment and the message
// fades by itself; it takes no press, so the player goes on choosing while it shows, and a
// second try starts its moment over. Nothing is bought.
TEST_F(ShopManagerTest, TooFewCoinsSayKoinTidakCukupForAMomentThenFade) {
    SeedRecord(0);
    OpenShop();
    Tap(Slot(kSkin));
    Tap(SlotView(Slot(kSkin)).buyButton);
    ASSERT_TRUE(NotEnoughCoinMenu()->activeSelf());
    EXPECT_EQ(TextUnder("NotEnoughCoinMenu", "Message"), "Koin tidak cukup");
    EXPECT_EQ(FindAnywhere("CloseButton", NotEnoughCoinMenu()->transform()), nullptr)
        << "no button waits to be pressed";

    Tap(Slot(kSkin + 1));
    EXPECT_EQ(Shop().SelectedSlotIndex(), kSkin + 1) << "the slots answer under the message";
    h.backend.RunSeconds(1.0f);
    Tap(Slot(kSkin));
    Tap(SlotView(Slot(kSkin)).buyButton);
    // Two seconds have now run since the first refusal but one since the second, so the message
    // must be counting from the second. The further 1.5 seconds below take it to 2.5, by when it
    // has to be gone.
    h.backend.RunSeconds(1.0f);
    EXPECT_TRUE(NotEnoughCoinMenu()->activeSelf()) << "the second try showed it afresh";
    h.backend.RunSeconds(1.5f);
    EXPECT_FALSE(NotEnoughCoinMenu()->activeSelf());
    EXPECT_EQ(Stored().CoinCount, 0);
    EXPECT_TRUE(Stored().UnlockedSkins.empty());
}

// The skin every player starts in is theirs: worn and owned, it reads "USED" before the first
// frame is drawn, and every other skin shows its price.
TEST_F(ShopManagerTest, AFreshRecordShowsTheStartingSkinUsedFromTheFirstFrame) {
    // Loads the scene without OpenShop, which would run a frame; the slots must read correctly
    // before any frame has run.
    ASSERT_TRUE(h.engine.LoadScene(1));
    ASSERT_EQ(SlotCount(), static_cast<int>(Catalogue().Skins.size()));
    ExpectSlotTexts({0}, 0, 0);
    EXPECT_EQ(CoinCounterText(), "0");
    h.backend.RunFrame();
    Tap(Slot(1));
    ExpectSlotTexts({0}, 0, 1);
    // Selecting slot 1 saves no purchase, and skin 0 is owned without being written to the
    // unlocked list.
    EXPECT_EQ(Stored().UnlockedSkins, std::vector<int>{}) << "nothing bought";
}

TEST_F(ShopManagerTest, AfterAPurchaseTheBoughtSlotOffersUsedAndOtherOwnedSlotsUse) {
    // Enough coins that the price of skin 3 is no obstacle, and skin 1 as an owned slot that is
    // neither worn nor selected afterwards.
    SeedRecord(100000, {1}, 0);
    OpenShop();
    const int bought = 3;
    Tap(Slot(bought));
    Tap(SlotView(Slot(bought)).buyButton);
    ASSERT_EQ(Stored().CurrentSkinIdx, bought);
    ExpectSlotTexts({0, 1, bought}, bought, bought);
}

// Wearing the starting skin again after another needs no purchase.
TEST_F(ShopManagerTest, WearingAnotherOwnedSkinMovesUsedAndTheStartingSkinComesBack) {
    SeedRecord(0, {4}, 0);
    OpenShop();
    Tap(Slot(4));
    Tap(SlotView(Slot(4)).useButton);
    ASSERT_EQ(Stored().CurrentSkinIdx, 4);
    ExpectSlotTexts({0, 4}, 4, 4);
    Tap(Slot(0));
    // Worn and selected now differ: slot 4 says "USED" on its label, while slot 0 says "USE" on
    // its button.
    ExpectSlotTexts({0, 4}, 4, 0);
    Tap(SlotView(Slot(0)).useButton);
    EXPECT_EQ(Stored().CurrentSkinIdx, 0);
    EXPECT_EQ(Stored().CoinCount, 0);
    ExpectSlotTexts({0, 4}, 0, 0);
}

TEST_F(ShopManagerTest, UsingAnOwnedSkinMakesItCurrentAndDressesThePreview) {
    const int chosen = 4;
    // Here skin 0 is listed explicitly, and the list must come back unchanged, with no entry added
    // or doubled by wearing a skin.
    SeedRecord(25, {0, chosen}, 0);
    OpenShop();
    Tap(Slot(chosen));
    // A snapshot from before the tap: its button pointer is used for the tap, but the changed text
    // needs the new view built further down.
    const SlotView before(Slot(chosen));
    EXPECT_TRUE(before.useButtonShown);
    EXPECT_EQ(before.useText, "USE");

    Tap(before.useButton);
    const GameData stored = Stored();
    EXPECT_EQ(stored.CurrentSkinIdx, chosen);
    EXPECT_EQ(stored.CoinCount, 25);
    EXPECT_EQ(stored.UnlockedSkins, (std::vector<int>{0, chosen}));
    EXPECT_EQ(SlotView(Slot(chosen)).useText, "USED");
    EXPECT_EQ(SlotView(Slot(0)).ownedLabel, "USE");
    EXPECT_EQ(Shop().SelectedSlotIndex(), chosen);

    // The preview wears the skin's outfit and body, bound to the preview character's skeleton.
    Transform* body = Shop().PreviewBody.Get();
    // The outfit is child 0 and the body child 1; the loop over the two parts below relies on this
    // count.
    ASSERT_EQ(body->childCount(), 2);
    EXPECT_EQ(body->GetChild(0)->gameObject()->name(), Catalogue().Skins[chosen].MainObject.name());
    EXPECT_EQ(body->GetChild(1)->gameObject()->name(), Catalogue().Skins[chosen].BaseMesh.name());
    // Goes up from the preview body to its parent, whose child 1 holds the character with the
    // skeleton to compare against.
    const auto* skeleton =
        body->parent()->GetChild(1)->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(skeleton, nullptr);
    for (int part = 0; part < 2; ++part) {
        const auto* mesh = body->GetChild(part)->gameObject()->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        // A skinned mesh is deformed by the bones it refers to, so both parts must name the
        // character's own bones to move with it.
        EXPECT_EQ(mesh->rootBone, skeleton->rootBone);
        EXPECT_EQ(mesh->bones, skeleton->bones);
    }
}

TEST_F(ShopManagerTest, UsingALockedSkinChangesNothingButTheSelection) {
    SeedRecord(40, {0}, 0);
    OpenShop();
    const GameData before = Stored();
    // Called directly, since a locked slot shows its buy button and offers nothing to tap for use.
    // The call still selects the slot and dresses the preview.
    Shop().UseSlot(kSkin);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Shop().SelectedSlotIndex(), kSkin);
    EXPECT_EQ(Shop().PreviewBody->childCount(), 2);
}

TEST_F(ShopManagerTest, BuyingAnOwnedSkinWearsItWithoutChargingAgain) {
    SeedRecord(5000, {0, kSkin}, 0);
    OpenShop();
    // Called directly because an owned slot hides its buy button; neither the coins nor the
    // unlocked list may change, just the worn skin.
    Shop().BuySlot(kSkin);
    const GameData stored = Stored();
    EXPECT_EQ(stored.CoinCount, 5000);
    EXPECT_EQ(stored.UnlockedSkins, (std::vector<int>{0, kSkin}));
    EXPECT_EQ(stored.CurrentSkinIdx, kSkin);
}

TEST_F(ShopManagerTest, ASkinWithoutAnOutfitLeavesThePreviewEmpty) {
    OpenShop();
    // Replaced after the shop has opened, so the tap has to build the preview from the catalogue
    // as it is now. The base mesh is left in place, yet the preview must end up with no parts at
    // all, not a body without an outfit.
    Catalogue().Skins[1].MainObject = Template();
    Tap(Slot(1));
    EXPECT_EQ(Shop().SelectedSlotIndex(), 1);
    EXPECT_EQ(Shop().PreviewBody->childCount(), 0);
    Tap(Slot(0));
    EXPECT_EQ(Shop().PreviewBody->childCount(), 2);
}

TEST_F(ShopManagerTest, ACompletedRewardedVideoPaysOneHundredOnceAndASkippedOneNothing) {
    SeedRecord(30);
    OpenShop();
    ads.SetRewardedVideoReady(true);
    Tap("CoinButton");
    EXPECT_EQ(h.log.Count("Show Rewarded Video Ads"), 1);
    EXPECT_EQ(ads.RewardedVideoShows(), 1);
    EXPECT_TRUE(FindObjectOfType<AdManager>()->RewardPending());

    // The reward is paid on completion and not when the video starts: 30 + 100 gives 130, in the
    // store and on the counter.
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Stored().CoinCount, 130);
    EXPECT_EQ(CoinCounterText(), "130");

    Tap("CoinButton");
    ads.SkipRewardedVideo();
    EXPECT_EQ(Stored().CoinCount, 130);
    EXPECT_EQ(CoinCounterText(), "130");
}

TEST_F(ShopManagerTest, NoVideoReadyMeansNoVideoAndNoReward) {
    SeedRecord(30);
    OpenShop();
    Tap("CoinButton");
    EXPECT_EQ(ads.RewardedVideoShows(), 0);
    EXPECT_FALSE(FindObjectOfType<AdManager>()->RewardPending());
    // With no reward pending, a completion must pay nothing, so the 30 coins stay.
    ads.CompleteRewardedVideo();  // a stray event from elsewhere
    EXPECT_EQ(Stored().CoinCount, 30);
}

TEST_F(ShopManagerTest, TheRewardStopsAtTheLargestCoinCount) {
    // Adding 100 would pass the largest int by 50, and signed overflow is undefined, so the sum
    // has to stop at INT_MAX.
    SeedRecord(INT_MAX - 50);
    OpenShop();
    Shop().OnWatchAdGetCoinCompleted();
    EXPECT_EQ(Stored().CoinCount, INT_MAX);
}

TEST_F(ShopManagerTest, TheBackButtonLoadsTheStartUpScene) {
    OpenShop();
    Tap("BackButton");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_FALSE(FindObjectOfType<ShopManager>());
}

TEST_F(ShopManagerTest, AShopWithoutCatalogueOrContainerStaysEmptyAndSays) {
    // No scene is loaded, so the component finds neither catalogue nor list; both messages are
    // expected as soon as it is added, before any frame runs.
    GameObject::Create("Shop")->AddComponent<ShopManager>();
    EXPECT_TRUE(h.log.Contains("shop: the scene has no skin catalogue"));
    EXPECT_TRUE(h.log.Contains("shop: no list container"));
    auto* shop = FindObjectOfType<ShopManager>();
    ASSERT_TRUE(shop);
    // Compares the shop's data with the shared main record, which it must hold even when it has
    // nothing to list.
    EXPECT_EQ(shop->Data, GameData::Main);
    // Both calls must return without a slot or skin to work on; the purchase also logs the index
    // it could not find.
    shop->SelectSlot(0);
    shop->BuySlot(0);
    EXPECT_TRUE(h.log.Contains("shop: there is no skin 0 to buy"));
}

}  // namespace
