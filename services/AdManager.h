#pragma once

#include <functional>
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

    static void ShowBannerAds(bannerPos pos);
    // Called at every game end; only every second call from the third on shows an
    // interstitial, and only when one is ready.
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
    static constexpr int kInterstitialEvery = 2;
    static inline int count = 0;
    static inline CoinReward coinReward;

    AdListenerId completedListener_ = 0;
    AdListenerId skippedListener_ = 0;
};

}  // namespace QelManager
