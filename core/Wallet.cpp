/*
 * Keeps the coin count of a save record it only refers to. Earn and Spend change the count first
 * and then call Book, so a save made there already holds the new balance. The CoinReason alone
 * decides whether Book saves, reports, does both or does neither.
 */
#include "core/Wallet.h"

#include "core/GameData.h"
#include "core/SaturatingAdd.h"
#include "services/QelAnalytics.h"

CoinReason CoinReason::RunnerPickup() {
    return {"", false};
}

CoinReason CoinReason::QuizAnswer() {
    return {"", true};
}

CoinReason CoinReason::RewardedVideo() {
    return {"rewarded video", true};
}

CoinReason CoinReason::Skin(int index) {
    return {"skin " + std::to_string(index), false};
}

int Wallet::Balance() const {
    return record_.CoinCount;
}

bool Wallet::CanAfford(int coins) const {
    return coins <= record_.CoinCount;
}

int Wallet::Earn(int coins, const CoinReason& reason) {
    if (coins <= 0) return record_.CoinCount;
    record_.CoinCount = SaturatingAdd(record_.CoinCount, coins);
    Book(reason, true, coins);
    return record_.CoinCount;
}

bool Wallet::Spend(int coins, const CoinReason& reason) {
    // CanAfford accepts a negative price: with 10 coins, -5 <= 10 holds, and taking -5 away would
    // leave 15. Hence the separate test.
    if (coins < 0 || !CanAfford(coins)) return false;
    record_.CoinCount -= coins;
    Book(reason, false, coins);
    return true;
}

// Saved before it is told, so an analytics service that stalls or fails cannot cost the coins.
void Wallet::Book(const CoinReason& reason, bool earned, int coins) const {
    if (reason.savedAtOnce) record_.SaveData();
    if (reason.item.empty()) return;
    const std::string value = std::to_string(coins);
    if (earned) {
        QelManager::QelAnalytics::earnVirtualCurrency(reason.item, value, Wallet::kCurrencyName);
    } else {
        QelManager::QelAnalytics::spenVirtualCurrency(reason.item, value, Wallet::kCurrencyName);
    }
}
