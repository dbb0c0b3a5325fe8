#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>

#include "platform/engine/Time.h"
#include "platform/storage/ContentFolder.h"
#include "services/NetworkSettings.h"
#include "tests/services/CPManagerFixture.h"

namespace {

using Form = FakeAnalytics::Form;

// The panel's rotation and clicks, with the catalogue built in (no content server) and no
// download reaching a file unless a test caches it.
class CPManagerPanelTest : public CPManagerFixture {
protected:
    CPManagerPanelTest() {
        NetworkSettings settings = NetworkSettings::Current();
        settings.contentServer.clear();
        NetworkSettings::Use(settings);
        server.AddHostileRoutes();
    }
    // Entries 0 to count - 1, whose downloads all fail with a 404.
    std::vector<AdsVideoData> Entries(int count) {
        std::vector<AdsVideoData> entries;
        for (int id = 0; id < count; ++id) {
            entries.push_back(Entry(id, ServerBase()));
            entries.back().file_url = server.url("/hostile/missing");
        }
        return entries;
    }
    static std::string ShippedCatalogue() {
        std::ifstream in(ContentPath("promo/catalogue.json"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Holds the manager's copier with a job of the test's own, as a slow disk would, until the
    // promise is kept.
    std::promise<void> HoldCopier() {
        std::promise<void> release;
        manager->clipCopier().Post([held = release.get_future().share()] { held.wait(); });
        return release;
    }
    void Start(const std::vector<AdsVideoData>& entries) {
        Build(CatalogueText(entries));
        ASSERT_TRUE(RunUntilPassEnds());
    }
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const std::string& e : events) {
            if (e.starts_with("Showed:")) ids.push_back(std::stoi(e.substr(7)));
        }
        return ids;
    }
    void Click() { manager->TriggerClickAds(); }
};

TEST_F(CPManagerPanelTest, EveryFifteenSecondsTheFirstOfARandomReorderingIsShown) {
    std::vector<AdsVideoData> entries = Entries(5);
    for (const AdsVideoData& e : entries) Cache(e);
    Start(entries);
    const std::size_t opening = Shown().size();  // the opening pick, when its id was drawn
    // Four periods hold four rotations; the extra half second gives the last show time to finish.
    h.backend.RunSeconds(CPManager::kShowSeconds * 4 + 0.5f);
    const std::vector<int> shown = Shown();
    ASSERT_EQ(shown.size(), opening + 4);
    // The reordering is done in the stored list itself, so the entry shown last must now stand at
    // its front.
    EXPECT_EQ(shown.back(), manager->LoadedData.promote_assets.front().id);
    std::vector<int> ids;
    for (const AdsVideoData& e : manager->LoadedData.promote_assets) ids.push_back(e.id);
    // Sorting the ids shows that the shuffles neither lost nor doubled an entry.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(CPManagerPanelTest, AStoppedClockNeverChangesTheGame) {
    std::vector<AdsVideoData> entries = Entries(3);
    for (const AdsVideoData& e : entries) Cache(e);
    Start(entries);
    // Showing entry 1 by hand gives a known game to compare with later. The two frames let that
    // show finish before the count is taken.
    manager->ShowAds(entries[1]);
    h.backend.RunFrames(2);
    const std::size_t shown = Shown().size();
    Time::SetTimeScale(0.0f);
    // Four periods pass for the backend but no game time does, so the rotation must wait on game
    // time.
    h.backend.RunSeconds(CPManager::kShowSeconds * 4);
    EXPECT_EQ(Shown().size(), shown);
    EXPECT_EQ(manager->currentActiveAds()->id, 1);
}

TEST_F(CPManagerPanelTest, APickWithoutAFileHidesThePanelUntilTheNextRotation) {
    // Seven entries, ids 0 to 6, so the opening pick always finds one; none is cached.
    std::vector<AdsVideoData> entries = Entries(7);
    Start(entries);
    h.backend.RunFrames(2);
    // The opening show waited for the downloads, then found no file.
    EXPECT_EQ(events.back().rfind("NotShowed:", 0), 0u) << events.back();
    EXPECT_FALSE(panel->activeSelf());
    // The manager started in the first frame; its first rotation comes 15 seconds later.
    ASSERT_LT(Time::time(), CPManager::kShowSeconds - 1.0f);
    // Runs up to 14 seconds of game time, one second short of the first rotation, whatever Start
    // has used up.
    h.backend.RunSeconds(CPManager::kShowSeconds - 1.0f - Time::time());
    EXPECT_FALSE(panel->activeSelf());
    // Storing the files does not bring the panel back by itself. The next 1.5 seconds go from 14
    // to 15.5 and cross the rotation, which then finds a video.
    for (const AdsVideoData& e : entries) Cache(e);
    h.backend.RunSeconds(1.5f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(CPManagerPanelTest, AnEmptyCatalogueShowsNothingAndKeepsRunning) {
    Start({});
    h.backend.RunSeconds(CPManager::kShowSeconds * 3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(manager->currentActiveAds());
}

TEST_F(CPManagerPanelTest, AClickBeforeAnyShowOpensNothing) {
    Start({});
    Click();
    // The event is still raised, with no record behind it, which the fixture writes as -1.
    EXPECT_EQ(events, (std::vector<std::string>{"InvalidClicked:-1"}));
    EXPECT_TRUE(h.log.Contains("Invalid Ads Clicked, Error: Video Not Loaded"));
    EXPECT_TRUE(h.urlOpener.Opened().empty());
}

TEST_F(CPManagerPanelTest, AClickOpensTheStorePageOrTheTrackingLink) {
    // A link of blanks alone counts as no link and leads to the store page. Only those store
    // clicks are reported to analytics here; a tracking link is opened just as given, and an
    // address that is not http or https opens nothing.
    const struct {
        std::string trackingLink;
        std::vector<std::string> opened;
        const char* line;
        bool reported;
    } cases[] = {
        {"",
         {"https://store.example.com/store/apps/details?id=com.example.game0"},
         "No Tracking",
         true},
        {"  \t ",
         {"https://store.example.com/store/apps/details?id=com.example.game0"},
         "No Tracking",
         true},
        {"https://promo.example.com/t?game=0&from=tavoro",
         {"https://promo.example.com/t?game=0&from=tavoro"},
         "Tracking",
         false},
        {"file:///etc/passwd",
         {},
         "Tracking link refused, Id:0: not an http or https address",
         false},
        {"javascript:alert(1)", {}, "Tracking link refused, Id:0", false},
    };
    std::vector<AdsVideoData> entries = Entries(1);
    Cache(entries[0]);
    Start(entries);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trackingLink);
        AdsVideoData entry = entries[0];
        entry.tracking_link = c.trackingLink;
        // The altered copy is passed in directly, so the catalogue keeps its entry. The file name
        // is unchanged, so the video cached for entry 0 serves every case.
        manager->ShowAds(entry);
        h.backend.RunFrames(2);
        // Cleared after the show, so that what is checked below comes from the click alone.
        h.urlOpener.Clear();
        h.analytics.Clear();
        h.log.Clear();
        events.clear();
        Click();
        // A refused link still counts as a click on a valid ad: the event is the same in all the
        // cases.
        EXPECT_EQ(events, (std::vector<std::string>{"Clicked:0"}));
        EXPECT_TRUE(h.log.Contains("Ads Clicked, Id:0"));
        EXPECT_TRUE(h.log.Contains(c.line));
        EXPECT_EQ(h.urlOpener.Opened(), c.opened);
        const std::vector<std::string> clicked = {"Cross Promotion Clicked"};
        EXPECT_EQ(h.analytics.Names(Form::Custom),
                  c.reported ? clicked : std::vector<std::string>{});
    }
}

TEST_F(CPManagerPanelTest, TheShippedCatalogueAndVideosMakeThePanelWorkOffline) {
    Build(ShippedCatalogue());
    manager->BuiltInVideos = ContentPath("promo/videos");
    ASSERT_TRUE(RunUntilPassEnds());
    h.backend.RunSeconds(CPManager::kShowSeconds + 0.5f);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{
                               "promo-videos/egrang.mp4", "promo-videos/jogetbalon.mp4",
                               "promo-videos/larikelereng.mp4", "promo-videos/makankerupuk.mp4",
                               "promo-videos/panjatpinang.mp4", "promo-videos/tangkapbelut.mp4",
                               "promo-videos/tariktambang.mp4"}));
    // Each clip is found in the cache, none downloaded, so the cap holds back none of them.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("Loaded:"); }),
              7);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(name->text().empty());
    EXPECT_GT(player->frameCount(), 1u);
    EXPECT_TRUE(server.RequestedTargets().empty());
}

TEST_F(CPManagerPanelTest, TheBuiltInVideosAreCopiedWhileFramesRunAndTheGameShowsOnceTheyAre) {
    Build(ShippedCatalogue());
    manager->BuiltInVideos = ContentPath("promo/videos");
    // Were a copy made on the frame's thread, its file would be there while the copier is held.
    std::promise<void> release = HoldCopier();
    h.backend.RunFrames(30);
    const std::vector<std::string> filesWhileHeld = DataFiles();
    const std::vector<std::string> eventsWhileHeld = events;
    const bool shownWhileHeld = panel->activeSelf();
    const bool copyingWhileHeld = manager->copyingBuiltInVideos();
    release.set_value();

    EXPECT_EQ(filesWhileHeld, std::vector<std::string>{});
    // Neither the opening show nor the pass over the videos took a missing file for lost.
    EXPECT_EQ(eventsWhileHeld, std::vector<std::string>{});
    EXPECT_FALSE(shownWhileHeld);
    EXPECT_TRUE(copyingWhileHeld);
    ASSERT_TRUE(RunUntil([this] { return panel->activeSelf(); }));
    EXPECT_FALSE(manager->copyingBuiltInVideos());
    EXPECT_EQ(DataFiles().size(), 7u);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("Showed:"); }),
              1);
    EXPECT_FALSE(name->text().empty());
    EXPECT_FALSE(h.log.Contains("Failed To Show Video"));
    EXPECT_TRUE(server.RequestedTargets().empty());
}

TEST_F(CPManagerPanelTest, APanelThatGoesStopsCopyingAndTheNextStartCopiesTheRest) {
    Build(ShippedCatalogue());
    manager->BuiltInVideos = ContentPath("promo/videos");
    std::promise<void> release = HoldCopier();
    h.backend.RunFrames(2);
    Destroy(manager->gameObject());
    release.set_value();
    h.backend.RunFrames(2);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{});

    auto* next = GameObject::Create("CrossPromotion")->AddComponent<CPManager>();
    next->JsonData = ShippedCatalogue();
    next->BuiltInVideos = ContentPath("promo/videos");
    EXPECT_TRUE(RunUntil([this] { return DataFiles().size() == 7; }));
}

}  // namespace
