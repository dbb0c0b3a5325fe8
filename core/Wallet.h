#pragma once

#include <string>

class GameData;

// Why coins come or go, and so how the change is kept and told.
struct CoinReason {
    // How the analytics name what the coins were for ("rewarded video", "skin 3"); empty for
    // coins the analytics are not told of.
    std::string item;
    // Written to the store with the change. Otherwise the change rides along with the owner's
    // next save: a runner's level end, or the shop's save of the whole purchase.
    bool savedAtOnce = false;

    // A runner's coin landing on the counter: one of many in a level, saved when the level
    // saves and not told one by one.
    static CoinReason RunnerPickup();
    // A quiz coin landing on the counter: saved at once, not told.
    static CoinReason QuizAnswer();
    // A rewarded video watched to the end: saved at once and told.
    static CoinReason RewardedVideo();
    // Skin index bought in the shop: told; the shop saves it with the unlocked and worn skin,
    // so no stored record ever holds the coins taken without the skin owned.
    static CoinReason Skin(int index);
};

// The player's coins in a save record: the one place the balance changes. Earnings stop at the
// largest balance instead of overflowing; a spending the balance cannot cover changes nothing.
class Wallet {
public:
    // What the analytics call the game's one currency.
    static constexpr const char* kCurrencyName = "coin";

    explicit Wallet(GameData& record) : record_(record) {}

    int Balance() const;
    bool CanAfford(int coins) const;
    // Adds coins (none when coins is not positive) and returns the new balance.
    int Earn(int coins, const CoinReason& reason);
    // Takes coins when the balance covers them; false, with nothing changed, saved or told,
    // otherwise.
    bool Spend(int coins, const CoinReason& reason);

private:
    void Book(const CoinReason& reason, bool earned, int coins) const;

    GameData& record_;
};
