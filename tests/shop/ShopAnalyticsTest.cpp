/*
 * Plays a purchase and a rewarded video in the shop through taps and compares the analytics events
 * they leave behind.
 */
#include <gtest/gtest.h>

#include "tests/shop/ShopFixture.h"

namespace {

using Form = FakeAnalytics::Form;
using Event = FakeAnalytics::Event;

class ShopAnalyticsTest : public ShopFixture {};

TEST_F(ShopAnalyticsTest, CoinsSpentOnASkinAndEarnedFromAVideoAreReported) {
    SeedRecord(100000);
    OpenShop();
    Tap(Slot(2));
    Tap(SlotView(Slot(2)).buyButton);
    // Has to come before the tap, since the button starts no video unless one is ready.
    ads.SetRewardedVideoReady(true);
    Tap("CoinButton");
    ads.CompleteRewardedVideo();
    const std::vector<Event> expected = {
        {Form::List,
         "spend_virtual_currency",
         {{"item_name", "skin 2"},
          {"value", std::to_string(Price(2))},
          {"virtual_currency_name", "coin"}}},
        {Form::List,
         "earn_virtual_currency",
         {{"item_name", "rewarded video"}, {"value", "100"}, {"virtual_currency_name", "coin"}}},
    };
    // Comparing the whole list also shows that selecting the slot reports nothing and that the
    // purchase comes before the reward.
    EXPECT_EQ(h.analytics.Events(), expected);
}

TEST_F(ShopAnalyticsTest, NothingIsSpentWithoutAPurchase) {
    // With no coins the buy button is still tapped, so an event sent for the tap and not for the
    // purchase would show up.
    SeedRecord(0);
    OpenShop();
    Tap(Slot(2));
    Tap(SlotView(Slot(2)).buyButton);
    EXPECT_TRUE(h.analytics.Events().empty());
}

}  // namespace
