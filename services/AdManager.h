#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/services/Ads.h"

namespace QelManager {

// The one place the game asks for ads. The requests are static and work from anywhere; the
// rewards need an enabled AdManager in the scene, which listens to the ads while it is live and
// keeps the reward of the rewarded video it was asked for. With no ads facade installed nothing
// is shown and no reward can arrive.
class AdManager : public Component {
public:
    enum class bannerPos : int { Top = 0, Bottom = 1 };

    // The reward kinds of a rewarded video: coins pays the request's reward, none pays nothing.
    static constexpr int kNoReward = 0;
    static constexpr int kCoinReward = 1;

    // What a rewarded video pays when it is watched to the end; called on the main thread.
    using Reward = std::function<void()>;

    // The least real time, in seconds, between two interstitials: with levels of half a minute,
    // an interstitial at every second game end would come every minute or so.
    static inline float SecondsBetweenInterstitials = 90.0f;

    static void ShowBannerAds(bannerPos pos);
    // Called at every game end. The counter gives an interstitial its turn at the third call of
    // the run and at every second call after the last turn; a turn opens one only when one is
    // ready, no finger is on the screen and SecondsBetweenInterstitials of real time have passed
    // since the last one. A turn refused for the finger or the time passes to the next call.
    static void showInterstitials();
    // Shows a rewarded video when one is ready. A video of reward kind kCoinReward, watched
    // to the end, calls onWatched once; a skipped one, one that was not ready, one that ends
    // while no AdManager is enabled, or any video after it, does not. A new request replaces
    // the reward of one still unpaid.
    static void showRewardsAds(int num, Reward onWatched);

    // A request's reward is waiting for its video to end.
    bool RewardPending() const { return static_cast<bool>(pendingReward_); }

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
    // The first enabled manager of the scene, which keeps the reward of a video asked for now.
    static AdManager* ListeningManager();

    static constexpr int kInterstitialEvery = 2;
    static inline int count = 0;
    // The engine's real (unscaled) time when the last interstitial opened, if one did.
    static inline std::optional<double> lastInterstitialAt;

    AdListenerId completedListener_ = 0;
    AdListenerId skippedListener_ = 0;
    // The reward of the video this manager was last asked for, until that video ends.
    Reward pendingReward_;
};

}  // namespace QelManager
