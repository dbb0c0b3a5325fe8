#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/services/Ads.h"

namespace QelManager {

// The one place the game asks for ads. The requests are static and work from anywhere; the
// rewards need an enabled AdManager in the scene, which listens to the ads while it is live.
// With no ads facade installed nothing is shown and no reward can arrive.
class AdManager : public Component {
public:
    enum class bannerPos : int { Top = 0, Bottom = 1 };

    // The reward kind of the rewarded video last asked for: 1 pays coins in the shop, 0 pays
    // nothing. Kept after a reward is paid, so every completed video of that request pays.
    static inline int numReward = 0;

    // The least real time, in seconds, between two interstitials: with levels of half a minute,
    // an interstitial at every second game end would come every minute or so.
    static inline float SecondsBetweenInterstitials = 90.0f;

    static void ShowBannerAds(bannerPos pos);
    // Called at every game end. The counter gives an interstitial its turn at the third call of
    // the run and at every second call after the last turn; a turn opens one only when one is
    // ready, no finger is on the screen and SecondsBetweenInterstitials of real time have passed
    // since the last one. A turn refused for the finger or the time passes to the next call.
    static void showInterstitials();
    static void showRewardsAds(int num);

    // Pays the coins of a completed video of reward kind 1 and tells whether anything took
    // them. The shop registers it, so the ads need not know the shop.
    using CoinReward = std::function<bool()>;
    static void SetCoinReward(CoinReward pay) { coinReward = std::move(pay); }

    // The interstitial counter as it stands after the last showInterstitials call.
    static int InterstitialCounter() { return count; }

    void OnEnable() override;
    void OnDisable() override;

    void RewardedAdCompletedHandler(std::string_view network, std::string_view location);
    void RewardedAdSkippedHandler(std::string_view network, std::string_view location);

private:
    // A finger still down from the run, or too little real time since the last interstitial.
    static bool InterstitialWouldInterrupt();
    static void NoteInterstitialShown();

    static constexpr int kInterstitialEvery = 2;
    static inline int count = 0;
    // The engine's real (unscaled) time when the last interstitial opened, if one did.
    static inline std::optional<double> lastInterstitialAt;
    static inline CoinReward coinReward;

    AdListenerId completedListener_ = 0;
    AdListenerId skippedListener_ = 0;
};

}  // namespace QelManager
