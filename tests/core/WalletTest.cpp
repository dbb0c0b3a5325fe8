/*
 * Checks how Wallet changes the coin count of a GameData record, and which changes also reach the
 * preferences store and the analytics. The wallet works on the fixture's own record, so a test
 * sets a balance by writing CoinCount and reads the result through Balance. The CoinReason given
 * with an earning decides whether it is saved and whether it is told.
 */
#include "core/Wallet.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/Harness.h"

namespace {

using Form = FakeAnalytics::Form;
using Event = FakeAnalytics::Event;

// The balance as the store holds it, or none when nothing has been saved.
std::optional<int> StoredBalance() {
    // The key is tested first because a new GameData has a coin count even when nothing was
    // stored, which would look like a saved balance.
    if (!PreferencesStore::Main().GetString(GameData::kStoreKey)) return std::nullopt;
    GameData stored;
    stored.LoadData();
    return stored.CoinCount;
}

class WalletTest : public ::testing::Test {
protected:
    // Members are built in this order: the harness first, then the record, then the wallet that
    // refers to it.
    Harness h;
    GameData record;
    Wallet wallet{record};
};

TEST_F(WalletTest, EarningsAddUpAndStopAtTheLargestBalance) {
    struct Case {
        int before;
        int earned;
        int after;
    };
    // INT_MAX - 50 plus 100 would overflow, so the balance stops at INT_MAX. Zero and negative
    // earnings change nothing: 5 and -3 stay at 5.
    const Case cases[] = {
        {0, 1, 1}, {7, 100, 107}, {INT_MAX - 50, 100, INT_MAX}, {INT_MAX, 1, INT_MAX},
        {5, 0, 5}, {5, -3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.earned));
        record.CoinCount = c.before;
        EXPECT_EQ(wallet.Earn(c.earned, CoinReason::RunnerPickup()), c.after);
        EXPECT_EQ(wallet.Balance(), c.after);
    }
}

TEST_F(WalletTest, ASpendingTheBalanceCannotCoverChangesNothing) {
    struct Case {
        int before;
        int price;
        bool paid;
        int after;
    };
    // A price equal to the balance can be paid, and a price of 0 counts as paid. A negative price
    // is refused, since taking away -10 would add coins.
    const Case cases[] = {
        {300, 300, true, 0}, {301, 300, true, 1}, {299, 300, false, 299},
        {0, 0, true, 0},     {5, -10, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " - " + std::to_string(c.price));
        record.CoinCount = c.before;
        h.analytics.Clear();
        EXPECT_EQ(wallet.Spend(c.price, CoinReason::Skin(2)), c.paid);
        EXPECT_EQ(wallet.Balance(), c.after);
        // A paid purchase sends one event, even at price 0; a refused one sends none.
        EXPECT_EQ(h.analytics.Events().size(), c.paid ? 1u : 0u);
    }
    // The paid cases changed only the record in memory, so the store is still empty here.
    EXPECT_EQ(StoredBalance(), std::nullopt) << "a purchase is saved whole by the shop";
}

TEST_F(WalletTest, EachReasonIsSavedAndToldItsOwnWay) {
    struct Case {
        const char* name;
        CoinReason reason;
        bool saved;
        std::vector<Event> told;
    };
    // A pickup is neither saved nor told, a quiz answer is only saved, and a rewarded video is
    // both.
    const std::vector<Case> cases = {
        {"runner pickup", CoinReason::RunnerPickup(), false, {}},
        {"quiz answer", CoinReason::QuizAnswer(), true, {}},
        {"rewarded video",
         CoinReason::RewardedVideo(),
         true,
         {{Form::List,
           "earn_virtual_currency",
           {{"item_name", "rewarded video"}, {"value", "4"}, {"virtual_currency_name", "coin"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store and events are cleared for each case, so a save from the case before cannot pass
        // for this one.
        PreferencesStore::Main().DeleteKey(GameData::kStoreKey);
        h.analytics.Clear();
        record.CoinCount = 10;
        wallet.Earn(4, c.reason);
        // A saved earning stores the new balance, 10 + 4 = 14.
        EXPECT_EQ(StoredBalance(), c.saved ? std::optional<int>(14) : std::nullopt);
        EXPECT_EQ(h.analytics.Events(), c.told);
    }
}

TEST_F(WalletTest, ASkinBoughtIsToldWithItsIndexAndPrice) {
    record.CoinCount = 1000;
    // The skin's index ends up in the item name and the price is sent as text.
    ASSERT_TRUE(wallet.Spend(250, CoinReason::Skin(3)));
    const std::vector<Event> expected = {
        {Form::List,
         "spend_virtual_currency",
         {{"item_name", "skin 3"}, {"value", "250"}, {"virtual_currency_name", "coin"}}}};
    EXPECT_EQ(h.analytics.Events(), expected);
}

}  // namespace
