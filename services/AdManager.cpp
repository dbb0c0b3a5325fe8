#include "services/AdManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/services/Service.h"

namespace QelManager {

void AdManager::ShowBannerAds(bannerPos pos) {
    AdsService* ads = Service<AdsService>::Get();
    switch (pos) {
        case bannerPos::Bottom:
            Log::Info("Show Banner Bottom");
            if (ads) ads->ShowBanner(BannerPosition::Bottom);
            break;
        case bannerPos::Top:
            if (ads) ads->ShowBanner(BannerPosition::Top);
            break;
    }
}

void AdManager::showInterstitials() {
    // Every call counts, whether or not an ad is ready, so which game ends show an
    // interstitial does not depend on the ad network.
    if (count == kInterstitialEvery) {
        count = 0;
        AdsService* ads = Service<AdsService>::Get();
        if (ads && ads->IsInterstitialReady()) ads->ShowInterstitial();
    }
    ++count;
}

void AdManager::showRewardsAds(int num) {
    numReward = num;
    AdsService* ads = Service<AdsService>::Get();
    if (ads && ads->IsRewardedVideoReady()) {
        ads->ShowRewardedVideo();
        return;
    }
    numReward = 0;
}

void AdManager::OnEnable() {
    AdsService* ads = Service<AdsService>::Get();
    if (!ads) return;
    // The facade keeps the listeners beyond this call. An event that reaches a manager
    // destroyed or disabled since (through a facade replaced in between) pays nothing.
    const Ref<AdManager> self(this);
    completedListener_ = ads->AddRewardedVideoCompletedListener(
        [self](std::string_view network, std::string_view location) {
            if (self && self->isActiveAndEnabled()) {
                self->RewardedAdCompletedHandler(network, location);
            }
        });
    skippedListener_ = ads->AddRewardedVideoSkippedListener(
        [self](std::string_view network, std::string_view location) {
            if (self && self->isActiveAndEnabled()) {
                self->RewardedAdSkippedHandler(network, location);
            }
        });
}

void AdManager::OnDisable() {
    // Listener ids are unique over the run, so a facade installed since OnEnable ignores them.
    if (AdsService* ads = Service<AdsService>::Get()) {
        ads->RemoveRewardedVideoCompletedListener(completedListener_);
        ads->RemoveRewardedVideoSkippedListener(skippedListener_);
    }
    completedListener_ = 0;
    skippedListener_ = 0;
}

void AdManager::RewardedAdCompletedHandler(std::string_view, std::string_view) {
    if (numReward != 1) return;
    if (!coinReward || !coinReward()) {
        Log::Info("rewarded video completed with no shop open; no coins given");
    }
}

// A skipped video earns nothing; the manager still listens, so both ends of every video it
// asked for reach it.
void AdManager::RewardedAdSkippedHandler(std::string_view, std::string_view) {}

}  // namespace QelManager
