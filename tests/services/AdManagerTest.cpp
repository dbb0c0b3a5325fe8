#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/fakes/FakeAds.h"
#include "shop/ShopManager.h"
#include "tests/support/Harness.h"

namespace {

using QelManager::AdManager;
using bannerPos = AdManager::bannerPos;

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() { Service<AdsService>::Install(&ads); }
    ~AdManagerTest() override { Service<AdsService>::Install(nullptr); }

    AdManager* AddManager() { return GameObject::Create("AdManager")->AddComponent<AdManager>(); }
    // A bare shop: no catalogue and no screen, only the record the reward goes to.
    ShopManager* AddShop() { return GameObject::Create("Shop")->AddComponent<ShopManager>(); }
    int Coins() const { return GameData::Main->CoinCount; }
    // Asks for a coin video whose reward adds to the named count.
    static void AskForCoins(int& paid) {
        AdManager::showRewardsAds(AdManager::kCoinReward, [&paid] { ++paid; });
    }
    // The shop's coin button.
    static void WatchInShop() { FindObjectOfType<ShopManager>()->WatchAdToGetCoin(); }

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
    AdManager* manager = AddManager();
    int paid = 0;
    AskForCoins(paid);
    EXPECT_FALSE(manager->RewardPending());
    EXPECT_EQ(ads.RewardedVideoShows(), 0);
    ads.CompleteRewardedVideo();  // a stray event from elsewhere
    EXPECT_EQ(paid, 0);

    ads.SetRewardedVideoReady(true);
    AskForCoins(paid);
    EXPECT_TRUE(manager->RewardPending());
    EXPECT_EQ(ads.RewardedVideoShows(), 1);
}

TEST_F(AdManagerTest, EachRewardIsPaidOnceToTheRequestThatAskedForIt) {
    AddManager();
    ads.SetRewardedVideoReady(true);
    int first = 0;
    int second = 0;
    AskForCoins(first);
    ads.CompleteRewardedVideo();
    ads.CompleteRewardedVideo();  // the same video cannot pay twice
    EXPECT_EQ(first, 1);

    AskForCoins(second);
    ads.CompleteRewardedVideo();
    EXPECT_EQ(first, 1) << "a second request does not pay the first one's reward";
    EXPECT_EQ(second, 1);

    AskForCoins(first);
    ads.SkipRewardedVideo();
    ads.CompleteRewardedVideo();  // a later video does not pay for the skipped one
    EXPECT_EQ(first, 1);
}

TEST_F(AdManagerTest, ANewRequestReplacesTheRewardOfOneStillUnpaid) {
    AddManager();
    ads.SetRewardedVideoReady(true);
    int first = 0;
    int second = 0;
    AskForCoins(first);
    AskForCoins(second);
    ads.CompleteRewardedVideo();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Brings the process-wide counter to the call that has the turn.
void ReachTurn() {
    for (int calls = 0; AdManager::InterstitialCounter() < 2; ++calls) {
        ASSERT_LT(calls, 2) << "the counter never reaches 2";
        AdManager::showInterstitials();
    }
}

// The pacing settings are process-wide; each test sets what it relies on and puts them back.
class InterstitialTest : public AdManagerTest {
protected:
    ~InterstitialTest() override { AdManager::SecondsBetweenInterstitials = 90.0f; }
};

TEST_F(InterstitialTest, EverySecondGameEndShowsAnInterstitialWhenOneIsReady) {
    AdManager::SecondsBetweenInterstitials = 0.0f;
    ReachTurn();
    ASSERT_EQ(ads.InterstitialShows(), 0);

    ads.SetInterstitialReady(true);
    std::vector<int> shows;
    for (int call = 0; call < 6; ++call) {
        AdManager::showInterstitials();
        shows.push_back(ads.InterstitialShows());
    }
    EXPECT_EQ(shows, (std::vector<int>{1, 1, 2, 2, 3, 3}));

    // A game end whose turn it is but that finds nothing ready still uses its turn.
    ads.SetInterstitialReady(false);
    AdManager::showInterstitials();
    ads.SetInterstitialReady(true);
    AdManager::showInterstitials();
    EXPECT_EQ(ads.InterstitialShows(), 3);
    AdManager::showInterstitials();
    EXPECT_EQ(ads.InterstitialShows(), 4);
}

// Short levels end often: an interstitial waits for the set real time since the last one, and
// the turn passes from game end to game end until that time is up.
TEST_F(InterstitialTest, TwoInterstitialsAreAtLeastTheSetRealTimeApart) {
    AdManager::SecondsBetweenInterstitials = 90.0f;
    ads.SetInterstitialReady(true);
    ReachTurn();
    AdManager::showInterstitials();
    ASSERT_EQ(ads.InterstitialShows(), 1);
    // Game ends every 20 seconds of real time, at a slowed game speed too.
    Time::SetTimeScale(0.25f);
    std::vector<int> shows;
    for (int end = 0; end < 6; ++end) {
        h.backend.RunSeconds(20.0f);
        AdManager::showInterstitials();
        shows.push_back(ads.InterstitialShows());
    }
    EXPECT_EQ(shows, (std::vector<int>{1, 1, 1, 1, 2, 2}));
    Time::SetTimeScale(1.0f);
}

TEST_F(InterstitialTest, NoInterstitialOpensWhileTheFingerIsDown) {
    AdManager::SecondsBetweenInterstitials = 0.0f;
    ads.SetInterstitialReady(true);
    ReachTurn();
    h.backend.Press({100, 100});
    h.backend.RunFrame();
    AdManager::showInterstitials();
    AdManager::showInterstitials();
    EXPECT_EQ(ads.InterstitialShows(), 0);
    h.backend.Release({100, 100});
    h.backend.RunFrame();
    AdManager::showInterstitials();
    EXPECT_EQ(ads.InterstitialShows(), 1);
}

TEST_F(AdManagerTest, WithoutAdsNothingIsShownAndNothingBreaks) {
    Service<AdsService>::Install(nullptr);
    AdManager::ShowBannerAds(bannerPos::Bottom);
    AdManager::showInterstitials();
    int paid = 0;
    AskForCoins(paid);
    EXPECT_EQ(h.log.Count("Show Banner Bottom"), 1);
    AddManager()->SetEnabled(false);
    EXPECT_TRUE(ads.BannerRequests().empty());
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 0);
}

TEST_F(AdManagerTest, RewardsArriveOnlyWhileAManagerIsEnabled) {
    AddShop();
    AdManager* manager = AddManager();
    ads.SetRewardedVideoReady(true);
    WatchInShop();

    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 100);

    WatchInShop();
    manager->SetEnabled(false);
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 0);
    EXPECT_EQ(ads.RewardedVideoSkippedListenerCount(), 0);
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 100);

    manager->SetEnabled(true);
    ads.CompleteRewardedVideo();  // the video asked for while it listened went with the pause
    EXPECT_EQ(Coins(), 100);
    WatchInShop();
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 200);

    WatchInShop();
    Destroy(manager->gameObject());
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 0);
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 200);
}

TEST_F(AdManagerTest, OnlyRewardKindOneAndOnlyCompletedVideosPay) {
    AddShop();
    AddManager();
    ads.SetRewardedVideoReady(true);
    WatchInShop();
    ads.SkipRewardedVideo();
    EXPECT_EQ(Coins(), 0);

    int paid = 0;
    AdManager::showRewardsAds(2, [&paid] { ++paid; });
    ads.CompleteRewardedVideo();
    EXPECT_EQ(paid, 0);
}

TEST_F(AdManagerTest, AManagerDisabledBehindAReplacedFacadePaysNothing) {
    AddShop();
    AdManager* manager = AddManager();
    ads.SetRewardedVideoReady(true);
    WatchInShop();
    FakeAds replacement;
    Service<AdsService>::Install(&replacement);
    manager->SetEnabled(false);  // cannot reach the old facade any more
    ads.CompleteRewardedVideo();
    EXPECT_EQ(Coins(), 0);
    Service<AdsService>::Install(&ads);
}

TEST_F(AdManagerTest, ACompletedVideoWithNoShopOpenPaysNothingAndSays) {
    AddManager();
    ads.SetRewardedVideoReady(true);
    ShopManager* shop = AddShop();
    shop->WatchAdToGetCoin();
    Destroy(shop->gameObject());
    ads.CompleteRewardedVideo();
    EXPECT_TRUE(h.log.Contains("rewarded video completed with no shop open"));
    EXPECT_EQ(GameData::Main->CoinCount, 0);
}

}  // namespace
