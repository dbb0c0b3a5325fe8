/*
 * Keeps the listener lists behind the completed and skipped video events and works out the
 * banner's height. Both events go through the same three helpers, Add, Remove and Raise, differing
 * only in the list they pass; a subclass triggers delivery through the protected raise functions.
 */
#include "platform/services/Ads.h"

#include <algorithm>
#include <utility>

namespace {
// One counter serves both lists and every service object, so an id passed to the wrong list
// matches nothing.
AdListenerId lastListenerId = 0;
}  // namespace

float AdsService::BannerHeight(int screenWidth, int screenHeight) {
    // A 1080 x 1920 screen gives 50 * 1080 / 360 = 150 pixels, and the same when turned sideways;
    // the floor of 1 keeps the height positive.
    const float shorter = static_cast<float>(std::max(std::min(screenWidth, screenHeight), 1));
    return kBannerLayoutHeight * shorter / kBannerLayoutWidth;
}

AdListenerId AdsService::AddRewardedVideoCompletedListener(RewardedVideoListener listener) {
    return Add(completed_, std::move(listener));
}

void AdsService::RemoveRewardedVideoCompletedListener(AdListenerId id) {
    Remove(completed_, id);
}

AdListenerId AdsService::AddRewardedVideoSkippedListener(RewardedVideoListener listener) {
    return Add(skipped_, std::move(listener));
}

void AdsService::RemoveRewardedVideoSkippedListener(AdListenerId id) {
    Remove(skipped_, id);
}

void AdsService::RaiseRewardedVideoCompleted(std::string_view network, std::string_view placement) {
    Raise(completed_, network, placement);
}

void AdsService::RaiseRewardedVideoSkipped(std::string_view network, std::string_view placement) {
    Raise(skipped_, network, placement);
}

AdListenerId AdsService::Add(std::vector<Listener>& listeners, RewardedVideoListener listener) {
    // An empty function would throw when called, so it is refused here with the id that names no
    // listener.
    if (!listener) return 0;
    listeners.push_back({++lastListenerId, std::move(listener)});
    return listeners.back().id;
}

void AdsService::Remove(std::vector<Listener>& listeners, AdListenerId id) {
    std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
}

void AdsService::Raise(const std::vector<Listener>& listeners, std::string_view network,
                       std::string_view placement) {
    // Listeners may change the list while they run, so walk the ids present at the start and
    // look each one up again before calling it; the call runs on a copy that cannot vanish.
    std::vector<AdListenerId> ids;
    for (const Listener& listener : listeners) ids.push_back(listener.id);
    for (AdListenerId id : ids) {
        // Searched afresh each time, because an earlier listener's add or remove can move or free
        // the elements.
        const auto found =
            std::find_if(listeners.begin(), listeners.end(),
                         [id](const Listener& listener) { return listener.id == id; });
        if (found == listeners.end()) continue;
        const RewardedVideoListener call = found->call;
        call(network, placement);
    }
}
