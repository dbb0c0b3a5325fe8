#include "services/AdManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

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
    // interstitial does not depend on the ad network; a turn the player's finger or the time
    // refuses stays open for the next call.
    if (count >= kInterstitialEvery && !InterstitialWouldInterrupt()) {
        count = 0;
        AdsService* ads = Service<AdsService>::Get();
        if (ads && ads->IsInterstitialReady()) {
            ads->ShowInterstitial();
            NoteInterstitialShown();
        }
    }
    ++count;
}

bool AdManager::InterstitialWouldInterrupt() {
    if (Input::PointerHeld()) return true;
    return lastInterstitialAt &&
           Time::unscaledTimeAsDouble() - *lastInterstitialAt < SecondsBetweenInterstitials;
}

// The time is the engine's own clock, so it is forgotten with the engine that kept it.
void AdManager::NoteInterstitialShown() {
    if (!lastInterstitialAt) {
        Engine::Current().AddShutdown([] { lastInterstitialAt.reset(); });
    }
    lastInterstitialAt = Time::unscaledTimeAsDouble();
}

void AdManager::showRewardsAds(int num, Reward onWatched) {
    AdsService* ads = Service<AdsService>::Get();
    if (!ads || !ads->IsRewardedVideoReady()) return;
    // Bound before the video shows: a facade may end it before ShowRewardedVideo returns.
    if (AdManager* listening = ListeningManager()) {
        listening->pendingReward_ = num == kCoinReward ? std::move(onWatched) : Reward{};
    }
    ads->ShowRewardedVideo();
}

AdManager* AdManager::ListeningManager() {
    for (AdManager* manager : FindObjectsOfType<AdManager>()) {
        if (manager->isActiveAndEnabled()) return manager;
    }
    return nullptr;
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
    // A video that ends while no manager listens pays nothing, also once one listens again.
    pendingReward_ = Reward{};
}

// Taken out before it is called, so a reward that asks for another video cannot pay twice.
void AdManager::RewardedAdCompletedHandler(std::string_view, std::string_view) {
    Reward reward = std::exchange(pendingReward_, Reward{});
    if (reward) reward();
}

// A skipped video earns nothing, and its request is over: a later video does not pay for it.
void AdManager::RewardedAdSkippedHandler(std::string_view, std::string_view) {
    pendingReward_ = Reward{};
}

}  // namespace QelManager
