/*
 * Drives the static ad calls against a fake ads service and counts the banners, interstitials and
 * rewarded videos that reach it. A reward takes two steps: showRewardsAds notes the reward kind
 * when a video is ready, and the fake's later completion event reaches an enabled manager, which
 * pays coins through the shop. The reward kind and the interstitial counter are shared by the
 * whole process, so the tests bring them to a known value before relying on them.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/fakes/FakeAds.h"
#include "platform/services/Service.h"
#include "shop/ShopManager.h"
#include "tests/support/Harness.h"

namespace {

using QelManager::AdManager;
using bannerPos = AdManager::bannerPos;

class AdManagerTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the address of the fake is valid to
    // install.
    AdManagerTest() {
        Service<AdsService>::Install(&ads);
        // The reward kind is public, process-wide state; each test starts with none asked for.
        AdManager::numReward = 0;
    }
    // This body runs before the members go, and ads is destroyed before h. Clearing the service
    // here keeps objects torn down with h from reaching a fake that no longer exists.
    ~AdManagerTest() override { Service<AdsService>::Install(nullptr); }

    AdManager* AddManager() { return GameObject::Create("AdManager")->AddComponent<AdManager>(); }
    // A bare shop: no catalogue and no screen, only the record the reward goes to.
    ShopManager* AddShop() { return GameObject::Create("Shop")->AddComponent<ShopManager>(); }
    int Coins() const { return GameData::Main->CoinCount; }

    Harness h;
    FakeAds ads;
};

TEST_F(AdManagerTest, OnlyABottomBannerWritesItsLogLine) {
    struct Case {
        bannerPos pos;
        bool logged;
        std::vector<BannerPosition> requests;
    };
    // The cast value 2 is a position the call does not act on: it must neither log nor ask for a
    // banner.
    const Case cases[] = {
        {bannerPos::Top, false, {BannerPosition::Top}},
        {bannerPos::Bottom, true, {BannerPosition::Bottom}},
        {static_cast<bannerPos>(2), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pos));
        // A new fake for each case keeps its request list free of the earlier cases' banners.
        FakeAds fresh;
        Service<AdsService>::Install(&fresh);
        h.log.Clear();
        AdManager::ShowBannerAds(c.pos);
        EXPECT_EQ(h.log.Count("Show Banner Bottom"), c.logged ? 1 : 0);
        // The total line count also rules out a differently worded line for the cases that must
        // stay silent.
        EXPECT_EQ(h.log.Lines().size(), c.logged ? 1u : 0u);
        EXPECT_EQ(fresh.BannerRequests(), c.requests);
    }
    // Each case's fake ends with its turn of the loop, so the fixture's own is put back before
    // anything else uses the service.
    Service<AdsService>::Install(&ads);
}

TEST_F(AdManagerTest, ARewardedVideoThatIsNotReadyLeavesNoRewardAskedFor) {
    // With no video ready the kind stays 0, so a completion arriving later has nothing to pay for.
    AdManager::showRewardsAds(1);
    EXPECT_EQ(AdManager::numReward, 0);
    EXPECT_EQ(ads.RewardedVideoShows(), 0);

    ads.SetRewardedVideoReady(true);
    AdManager::showRewardsAds(1);
    EXPECT_EQ(AdManager::numReward, 1);
    EXPECT_EQ(ads.RewardedVideoShows(), 1);
}

TEST_F(AdManagerTest, EverySecondGameEndShowsAnInterstitialWhenOneIsReady) {
    // The counter is process-wide; bring it to the point just before a showing.
    for (int calls = 0; AdManager::InterstitialCounter() != 2; ++calls) {
        // At most two calls are allowed, so a counter that skips 2 fails the test instead of
        // looping for ever.
        ASSERT_LT(calls, 2) << "the counter never reaches 2";
        AdManager::showInterstitials();
    }
    // Nothing was ready during those calls, so the running totals below start from zero.
    ASSERT_EQ(ads.InterstitialShows(), 0);

    ads.SetInterstitialReady(true);
    std::vector<int> shows;
    for (int call = 0; call < 6; ++call) {
        AdManager::showInterstitials();
        shows.push_back(ads.InterstitialShows());
    }
    // Calls one, three and five show an interstitial; the calls between them leave the total as it
    // was.
    EXPECT_EQ(shows, (std::vector<int>{1, 1, 2, 2, 3, 3}));

    // A game end whose turn it is but that finds nothing ready still uses its turn.
    ads.SetInterstitialReady(false);
    // The sixth call above was an off turn, so this one is due but finds nothing ready. The next
    // is an off turn again and the total stays 3; only the call after that raises it to 4.
    AdManager::showInterstitials();
    ads.SetInterstitialReady(true);
    AdManager::showInterstitials();
    EXPECT_EQ(ads.InterstitialShows(), 3);
    AdManager::showInterstitials();
    EXPECT_EQ(ads.InterstitialShows(), 4);
}

TEST_F(AdManagerTest, WithoutAdsNothingIsShownAndNothingBreaks) {
    Service<AdsService>::Install(nullptr);
    AdManager::ShowBannerAds(bannerPos::Bottom);
    AdManager::showInterstitials();
    AdManager::showRewardsAds(1);
    EXPECT_EQ(AdManager::numReward, 0);
    // The log line is written even with no service installed, so it records the request and not a
    // banner on screen.
    EXPECT_EQ(h.log.Count("Show Banner Bottom"), 1);
    // Adding and then disabling a manager exercises both subscribing and unsubscribing while there
    // is no service.
    AddManager()->SetEnabled(false);
    EXPECT_TRUE(ads.BannerRequests().empty());
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 0);
}

TEST_F(AdManagerTest, RewardsArriveOnlyWhileAManagerIsEnabled) {
    AddShop();
    AdManager* manager = AddManager();
    ads.SetRewardedVideoReady(true);
    AdManager::showRewardsAds(1);

    // Each completion with kind 1 pays 100 coins, so the totals below count the completions that
    // got through.
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 100);

    manager->SetEnabled(false);
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 0);
    EXPECT_EQ(ads.RewardedVideoSkippedListenerCount(), 0);
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 100);

    manager->SetEnabled(true);
    ads.CompleteRewardedVideo();  // the reward kind stays after a payment
    EXPECT_EQ(Coins(), 200);

    // Destroying must drop the listeners just as disabling does, because the fake outlives the
    // manager and would otherwise call into a destroyed object.
    Destroy(manager->gameObject());
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 0);
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 200);
}

TEST_F(AdManagerTest, OnlyRewardKindOneAndOnlyCompletedVideosPay) {
    AddShop();
    AddManager();
    ads.SetRewardedVideoReady(true);
    AdManager::showRewardsAds(1);
    // The kind was accepted as 1, so the zero balance is due to the skip alone.
    ads.SkipRewardedVideo();
    EXPECT_EQ(Coins(), 0);

    AdManager::showRewardsAds(2);
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 0);
}

TEST_F(AdManagerTest, AManagerDisabledBehindAReplacedFacadePaysNothing) {
    AddShop();
    AdManager* manager = AddManager();
    ads.SetRewardedVideoReady(true);
    AdManager::showRewardsAds(1);
    FakeAds replacement;
    // The manager subscribed to the first fake, and disabling it now looks up the replacement
    // instead. The completion can therefore still reach the disabled manager, which must pay
    // nothing by itself.
    Service<AdsService>::Install(&replacement);
    manager->SetEnabled(false);  // cannot reach the old facade any more
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 0);
    Service<AdsService>::Install(&ads);
}

TEST_F(AdManagerTest, ACompletedVideoWithNoShopOpenPaysNothingAndSays) {
    AddManager();
    ads.SetRewardedVideoReady(true);
    AdManager::showRewardsAds(1);
    ShopManager* shop = AddShop();
    // No frame runs between this and the completion, so a destroyed shop must count as closed at
    // once, even though one existed when the video was asked for.
    Destroy(shop->gameObject());
    ads.CompleteRewardedVideo();
    EXPECT_TRUE(h.log.Contains("rewarded video completed with no shop open"));
    EXPECT_EQ(GameData::Main->CoinCount, 0);
}

}  // namespace
