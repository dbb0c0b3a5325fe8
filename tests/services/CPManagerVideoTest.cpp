#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/engine/ModuleLoader.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpTransfers.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ContentFolder.h"
#include "platform/video/VideoModule.h"
#include "services/NetworkSettings.h"
#include "services/PromoStill.h"
#include "tests/services/CPManagerFixture.h"
#include "tests/support/ScopedModuleFolder.h"

namespace {

using Form = FakeAnalytics::Form;

class CPManagerVideoTest : public CPManagerFixture {
protected:
    // Ids start at 10, so Entries(3) gives 10, 11 and 12, and an entry's index is its id minus 10.
    // The tests name files and events by this rule.
    std::vector<AdsVideoData> Entries(int count) {
        std::vector<AdsVideoData> entries;
        for (int id = 10; id < 10 + count; ++id) entries.push_back(Entry(id, ServerBase()));
        return entries;
    }
    // Serves the catalogue and runs until its one pass over the videos is over.
    void RunPass(const std::vector<AdsVideoData>& entries) {
        // The catalogue goes onto the server first, so that it is there when the manager built on
        // the next line asks for it.
        ServeCatalogue(entries);
        Build(CatalogueText({}));
        // A failed fatal assertion leaves RunPass only, not the test that called it, so the checks
        // after the call still run and fail on their own.
        ASSERT_TRUE(RunUntilPassEnds());
    }
    // Counts by path prefix and includes repeats, so a video fetched twice counts as two. An entry
    // whose file_url was moved to another route, such as /hostile/missing, does not count here.
    int VideoRequests() const {
        int count = 0;
        for (const std::string& target : server.RequestedTargets())
            count += target.starts_with("/videos/");
        return count;
    }
    // Keeps the order in which the events came, so a test can compare against an exact sequence.
    // The match starts at the front and includes the colon, so asking for "Showed" does not pick
    // up "NotShowed:11".
    std::vector<std::string> Events(const std::string& kind) const {
        std::vector<std::string> found;
        for (const std::string& e : events) {
            if (e.starts_with(kind + ":")) found.push_back(e);
        }
        return found;
    }
    // Shows the entry now, as the rotation would, and runs until the show has ended.
    void Show(const AdsVideoData& entry) {
        manager->ShowAds(entry);
        h.backend.RunFrames(2);
    }
};

// The pass takes the entries in order: 10 to 13 use up the cap of four, and 14 and 15 get neither
// a request nor an event. Being left out by the cap is not a failure, hence no FailedToLoad.
TEST_F(CPManagerVideoTest, SixUncachedVideosWithTheDefaultCapDownloadFourAndSkipTwoSilently) {
    RunPass(Entries(6));
    EXPECT_EQ(VideoRequests(), 4);
    EXPECT_EQ(manager->downloadedVideos(), 4);
    EXPECT_EQ(Events("Loaded"),
              (std::vector<std::string>{"Loaded:10", "Loaded:11", "Loaded:12", "Loaded:13"}));
    EXPECT_TRUE(Events("FailedToLoad").empty());
    EXPECT_EQ(DataFiles(),
              (std::vector<std::string>{"promo-videos/10.mp4", "promo-videos/11.mp4",
                                        "promo-videos/12.mp4", "promo-videos/13.mp4"}));
    EXPECT_EQ(h.log.Count("Video Downloaded Succesfully, Id:"), 4);
}

TEST_F(CPManagerVideoTest, ACachedVideoIsAnnouncedWithoutARequestAndIsNotCounted) {
    const std::vector<AdsVideoData> entries = Entries(6);
    Cache(entries[0]);
    Cache(entries[5]);
    RunPass(entries);
    // 10 is cached, 11 to 14 download; 15 is cached too, but comes after the cap is passed.
    EXPECT_EQ(VideoRequests(), 4);
    EXPECT_EQ(server.RequestCount("/videos/10.mp4"), 0);
    EXPECT_EQ(Events("Loaded"), (std::vector<std::string>{"Loaded:10", "Loaded:11", "Loaded:12",
                                                          "Loaded:13", "Loaded:14"}));
    EXPECT_EQ(h.log.Count("Video Loaded Succesfully, Id:10"), 1);
    // Entry 15 has its file in place and still gets no line, which shows that the pass stops at
    // the cap instead of going on to look for cached files.
    EXPECT_EQ(h.log.Count("Video Loaded Succesfully, Id:15"), 0);
}

// Cached files do not use up the cap, so all six entries are announced, two more than the number
// of downloads one pass allows.
TEST_F(CPManagerVideoTest, EveryCachedVideoIsAnnouncedAndNoneCounts) {
    const std::vector<AdsVideoData> entries = Entries(6);
    for (const AdsVideoData& e : entries) Cache(e);
    RunPass(entries);
    EXPECT_EQ(VideoRequests(), 0);
    EXPECT_EQ(manager->downloadedVideos(), 0);
    EXPECT_EQ(Events("Loaded").size(), 6u);
}

TEST_F(CPManagerVideoTest, AFailedDownloadWritesNothingAndIsTriedAgainOnlyByAnotherPass) {
    AdsVideoData entry = Entry(10, ServerBase());
    // Only the address changes; the id and the file path stay, so the failure is still reported
    // for id 10 and a written file would still show up in the data folder.
    entry.file_url = server.url("/hostile/missing");
    server.AddHostileRoutes();
    RunPass({entry});
    EXPECT_EQ(events, (std::vector<std::string>{"FailedToLoad:10"}));
    EXPECT_TRUE(h.log.Contains("Failed To Load Video, Id:10 Error : HTTP 404"));
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_EQ(server.RequestCount("/hostile/missing"), 1);
    // A further second of frames gives a retry by the manager itself time to show; the request
    // count has to stay at 1 until LoadVideos starts another pass.
    RunSeconds(1.0f);
    EXPECT_EQ(server.RequestCount("/hostile/missing"), 1);
    manager->LoadVideos();
    // Waits for the request first and the event second, because the server counts a request before
    // its answer has travelled back to the manager.
    ASSERT_TRUE(RunUntil([this] { return server.RequestCount("/hostile/missing") == 2; }));
    ASSERT_TRUE(RunUntil([this] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), "FailedToLoad:10");
}

TEST_F(CPManagerVideoTest, AFilePathThatLeavesTheCacheIsNeverLookedUpFetchedOrShown) {
    TempFolder outside;
    std::filesystem::create_directories(CPManager::CacheFolder());
    // The link sits inside the cache but leads to a folder outside it. The path link/planted.mp4
    // has no upward step, so it can only be refused by resolving the link.
    std::filesystem::create_symlink(outside.path(), CPManager::CacheFolder() / "link");
    // In a/../../b.mp4 the steps go one folder down and two up, which ends one folder above the
    // cache although the path begins with a harmless looking name.
    const char* const paths[] = {"../outside.mp4", "/tmp/absolute.mp4", "a/../../b.mp4",
                                 "C:\\video.mp4",  "link/planted.mp4",  ""};
    std::vector<AdsVideoData> entries;
    for (const char* path : paths) {
        // The id comes from the size before the entry is added, so the six entries get 20 to 25.
        AdsVideoData entry = Entry(20 + static_cast<int>(entries.size()), ServerBase());
        entry.file_path = path;
        entries.push_back(entry);
    }
    RunPass(entries);
    EXPECT_EQ(VideoRequests(), 0);
    EXPECT_TRUE(events.empty());
    // Counted before the shows below, so the six refusals come from the pass alone, one for each
    // entry.
    EXPECT_EQ(h.log.Count("Refused Video Path, Id:"), 6);
    for (const AdsVideoData& entry : entries) Show(entry);
    EXPECT_EQ(Events("NotShowed").size(), 6u);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
    EXPECT_FALSE(std::filesystem::exists(h.data.path().parent_path() / "outside.mp4"));
}

// A cache folder that is a link would put the clips wherever it points: nothing is written,
// read or cleared through it, and the start says so in one line.
TEST_F(CPManagerVideoTest, ACacheFolderThatIsALinkIsNeverUsed) {
    TempFolder outside;
    std::ofstream(outside.path() / "left.mp4.~partial") << "half";
    std::filesystem::create_symlink(outside.path(), CPManager::CacheFolder());
    const std::vector<AdsVideoData> entries = Entries(3);
    RunPass(entries);
    for (const AdsVideoData& entry : entries) Show(entry);
    EXPECT_EQ(VideoRequests(), 0);
    EXPECT_EQ(Events("Loaded").size(), 0u);
    EXPECT_EQ(Events("NotShowed").size(), 3u);
    EXPECT_EQ(h.log.Count(CPManager::CacheFolder().string() + " is a link"), 1);
    EXPECT_EQ(h.log.Count("Refused Video Path"), 0);
    std::vector<std::string> outsideFiles;
    for (const auto& file : std::filesystem::directory_iterator(outside.path()))
        outsideFiles.push_back(file.path().filename().string());
    EXPECT_EQ(outsideFiles, (std::vector<std::string>{"left.mp4.~partial"}));
}

// A catalogue written to forge log lines: a path and a name that start lines of their own and
// send a terminal's escape codes. Each is logged on its one line, visibly escaped.
TEST_F(CPManagerVideoTest, AHostileCatalogueCannotWriteLinesOfItsOwnIntoTheLog) {
    AdsVideoData refused = Entry(10, ServerBase());
    refused.file_path = "x.mp4\nerror: forged line\x1b[2J";
    AdsVideoData shown = Entry(11, ServerBase());
    shown.name = "Game\n\x1b]0;title\x07";
    Cache(shown);
    RunPass({refused, shown});
    Show(shown);
    EXPECT_TRUE(h.log.Contains("Refused Video Path, Id:10 (x.mp4\\nerror: forged line\\x1B[2J)"));
    EXPECT_TRUE(h.log.Contains("Game\\n\\x1B]0;title\\x07's Video Showed Succesfully, Id:11"));
    for (const LogLine& line : h.log.Lines()) {
        EXPECT_EQ(line.text.find_first_of("\n\x1b\x07"), std::string::npos) << line.text;
    }
}

TEST_F(CPManagerVideoTest, ACachedGameIsShownWithItsNameAndReported) {
    const AdsVideoData entry = Entry(10, ServerBase());
    Cache(entry);
    RunPass({entry});
    // The pass has already announced the cached video. Clearing both records leaves only what the
    // show itself adds, which the exact comparisons below depend on.
    events.clear();
    h.analytics.Clear();
    Show(entry);
    EXPECT_EQ(events, (std::vector<std::string>{"Showed:10"}));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(name->text(), "Game 10");
    EXPECT_TRUE(player->isPlaying());
    // The player gets the path of the file in the cache, not the server address in the entry.
    EXPECT_EQ(player->url(), *CPManager::CachePath(entry));
    // Has to hold before the next line looks inside the value.
    ASSERT_TRUE(manager->currentActiveAds());
    EXPECT_EQ(manager->currentActiveAds()->id, 10);
    EXPECT_TRUE(h.log.Contains("Game 10's Video Showed Succesfully, Id:10"));
    EXPECT_EQ(h.analytics.Events(),
              (std::vector<FakeAnalytics::Event>{
                  {Form::Custom, "Cross Promotion Show", {{"Game 10", "1"}}}}));
}

TEST_F(CPManagerVideoTest, AMissingOrBrokenFileHidesThePanelAndKeepsTheGameShownBefore) {
    const std::vector<AdsVideoData> entries = Entries(3);
    Cache(entries[0]);
    Cache(entries[2], "not a video at all");
    RunPass({});
    Show(entries[0]);
    ASSERT_TRUE(panel->activeSelf());
    events.clear();
    Show(entries[1]);
    EXPECT_EQ(events, (std::vector<std::string>{"NotShowed:11"}));
    EXPECT_TRUE(h.log.Contains("Failed To Show Video, Id:11 Error:FileNotFound"));
    EXPECT_FALSE(panel->activeSelf());
    Show(entries[2]);
    EXPECT_EQ(events.back(), "NotShowed:12");
    EXPECT_TRUE(h.log.Contains("Failed To Show Video, Id:12 Error:"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(manager->currentActiveAds()->id, 10);
    // A cached file that does not show never will: it is deleted, to be fetched again.
    EXPECT_EQ(h.log.Count("(the cached file was deleted)"), 1);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"promo-videos/10.mp4"}));
}

// Only a clip the player can show takes its place in the cache: a body of garbage or of nothing
// at all is deleted with one line and fetched again by the next pass, a real clip is kept and
// never fetched again.
TEST_F(CPManagerVideoTest, OnlyADownloadWhoseFirstFrameDecodesIsKept) {
    struct Answer {
        const char* path;
        std::string body;
        bool kept;
    };
    const std::vector<Answer> answers = {
        {"/answers/garbage", std::string(5000, 'g'), false},
        {"/answers/empty", "", false},
        {"/answers/cut", ClipBytes().substr(0, 600), false},
        {"/answers/clip", ClipBytes(), true},
    };
    std::vector<AdsVideoData> entries;
    for (const Answer& answer : answers) {
        AdsVideoData entry = Entry(10 + static_cast<int>(entries.size()), ServerBase());
        entry.file_url = server.url(answer.path);
        server.Serve(answer.path, answer.body);
        entries.push_back(entry);
    }
    RunPass(entries);
    std::vector<std::string> expected = {"FailedToLoad:10", "FailedToLoad:11", "FailedToLoad:12",
                                         "Loaded:13"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"promo-videos/13.mp4"}));
    EXPECT_EQ(manager->downloadedVideos(), 1);
    EXPECT_EQ(h.log.Count("Video Downloaded Succesfully, Id:"), 1);
    EXPECT_TRUE(h.log.Contains("Video Downloaded Succesfully, Id:13"));
    for (int id = 10; id <= 12; ++id) {
        EXPECT_EQ(h.log.Count("Failed To Load Video, Id:" + std::to_string(id) +
                              " Error : the download is no clip the player can show ("),
                  1)
            << id;
    }
    // The next pass fetches what was refused again, and what was kept never.
    events.clear();
    manager->LoadVideos();
    ASSERT_TRUE(RunUntil([this] { return events.size() == 4; }));
    ASSERT_TRUE(RunUntilPassEnds());
    for (const Answer& answer : answers) {
        EXPECT_EQ(server.RequestCount(answer.path), answer.kept ? 1 : 2) << answer.path;
    }
    EXPECT_EQ(events.back(), "Loaded:13");
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"promo-videos/13.mp4"}));
    Show(entries[3]);
    EXPECT_TRUE(player->isPlaying());
}

// The distinct colours of a picture: a real still has many, an empty box one.
std::size_t DistinctColours(const Texture2D& picture) {
    std::set<std::uint32_t> colours;
    const std::vector<std::uint8_t>& p = picture.pixels();
    for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        colours.insert(p[i] << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3]);
    return colours.size();
}

TEST_F(CPManagerVideoTest, WithoutTheVideoModuleTheGameShowsWithItsNameOnAStill) {
    const TempFolder empty;
    const ScopedModuleFolder missing(VideoModule::Loader(), empty.path());
    AdsVideoData entry = Entry(10, ServerBase());
    entry.colors = {Color::FromHex(0x1D70A2FFu), Color::FromHex(0xD6BE96FFu)};
    RunPass({});
    events.clear();
    h.analytics.Clear();
    // No clip is cached: a still needs none.
    Show(entry);
    EXPECT_EQ(events, (std::vector<std::string>{"Showed:10"}));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(name->text(), "Game 10");
    ASSERT_TRUE(manager->currentActiveAds());
    EXPECT_EQ(manager->currentActiveAds()->id, 10);
    const auto& sprite = player->targetImage->sprite();
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->width, PromoStill::kWidth);
    EXPECT_EQ(sprite->height, PromoStill::kHeight);
    EXPECT_GT(DistinctColours(*sprite->texture), 20u);
    EXPECT_TRUE(h.log.Contains("Game 10's Still Showed Succesfully, Id:10"));
    EXPECT_EQ(h.log.Count("video: the clip player is not available ("), 1);
    EXPECT_EQ(h.analytics.Events(),
              (std::vector<FakeAnalytics::Event>{
                  {Form::Custom, "Cross Promotion Show", {{"Game 10", "1"}}}}));
    // The next game replaces the picture, and a game shown again has the picture it had; a
    // click opens the game shown.
    const std::shared_ptr<const Sprite> first = sprite;
    Show(Entry(11, ServerBase()));
    EXPECT_EQ(name->text(), "Game 11");
    EXPECT_NE(player->targetImage->sprite(), first);
    Show(entry);
    EXPECT_EQ(player->targetImage->sprite(), first);
    Show(Entry(11, ServerBase()));
    manager->TriggerClickAds();
    EXPECT_TRUE(h.log.Contains("Ads Clicked, Id:11"));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(CPManagerVideoTest, OnlyTheStillsOfTheLastEightGamesShownAreKept) {
    const TempFolder empty;
    const ScopedModuleFolder missing(VideoModule::Loader(), empty.path());
    RunPass({});
    std::vector<std::shared_ptr<const Sprite>> shown;
    for (int id = 0; id < 9; ++id) {
        Show(Entry(id, ServerBase()));
        shown.push_back(player->targetImage->sprite());
    }
    Show(Entry(8, ServerBase()));
    EXPECT_EQ(player->targetImage->sprite(), shown[8]) << "kept";
    Show(Entry(0, ServerBase()));
    EXPECT_NE(player->targetImage->sprite(), shown[0]) << "the oldest went: painted again";
    EXPECT_EQ(player->targetImage->sprite()->texture->pixels(), shown[0]->texture->pixels());
}

TEST_F(CPManagerVideoTest, AnInterruptedDownloadLeavesNoFileAndLeftoversGoAtStart) {
    std::filesystem::create_directories(CPManager::CacheFolder());
    const std::filesystem::path leftover =
        CPManager::CacheFolder() / (std::string("10.mp4") + AtomicFile::kPartialSuffix);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // manager is built.
    std::ofstream(leftover) << "half a video";
    AdsVideoData entry = Entry(10, ServerBase());
    entry.file_url = server.url("/hostile/trickle");
    server.AddHostileRoutes();
    ServeCatalogue({entry});
    Build(CatalogueText({}));
    h.backend.RunFrame();
    // Checked after a single frame and before the wait for the new download of the same video, so
    // the removal belongs to the manager's start and not to that download.
    EXPECT_FALSE(std::filesystem::exists(leftover));
    ASSERT_TRUE(RunUntil([this] { return server.RequestCount("/hostile/trickle") == 1; }));
    h.backend.RunFrames(3);
    // Makes sure the transfer is still under way. Had it already ended, destroying the manager
    // would interrupt nothing and the checks below would pass for the wrong reason.
    ASSERT_EQ(HttpTransfers::Main().InFlight(), 1u);
    Destroy(manager->gameObject());
    h.backend.RunFrame();
    // One frame after the manager's object is destroyed its transfer has to be gone too; otherwise
    // it would go on for a receiver that no longer exists.
    EXPECT_EQ(HttpTransfers::Main().InFlight(), 0u);
    EXPECT_TRUE(DataFiles().empty());
}

// A video answer that is no video ends in a failed load within the download's limits, with no
// file left behind.
class CPManagerHostileVideoTest : public CPManagerVideoTest,
                                  public ::testing::WithParamInterface<std::string> {};

TEST_P(CPManagerHostileVideoTest, EndsAsAFailedLoadWithNoFile) {
    SilentServer silent;
    server.AddHostileRoutes();
    AdsVideoData entry = Entry(10, ServerBase());
    entry.file_url = GetParam() == "silent"        ? silent.url("/video.mp4")
                     : GetParam() == "unreachable" ? UnreachableAddress("/video.mp4")
                     : GetParam() == "file"        ? "file:///etc/passwd"
                                                   : server.url(GetParam());
    ServeCatalogue({entry});
    Build(CatalogueText({}));
    if (GetParam() == "silent" || GetParam() == "/hostile/trickle") {
        ASSERT_TRUE(RunUntil([this] { return manager->JsonDownloaded; }));
        StallUntilTheDeadline(GetParam() == "silent");
    }
    ASSERT_TRUE(RunUntilPassEnds());
    // A slow answer spans a rotation, whose show finds no file.
    EXPECT_EQ(Events("FailedToLoad"), (std::vector<std::string>{"FailedToLoad:10"}));
    EXPECT_TRUE(Events("Loaded").empty());
    EXPECT_TRUE(Events("Showed").empty());
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_EQ(manager->downloadedVideos(), 0);
    // The game goes on.
    RunSeconds(1.0f);
    EXPECT_TRUE(manager->isActiveAndEnabled());
}

INSTANTIATE_TEST_SUITE_P(Answers, CPManagerHostileVideoTest,
                         ::testing::Values("silent", "unreachable", "file", "/hostile/trickle",
                                           "/hostile/endless", "/hostile/large", "/hostile/short",
                                           "/hostile/to-file", "/hostile/loop", "/hostile/missing",
                                           "/hostile/broken"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Parameters such as /hostile/to-file hold characters that a test
                             // name may not contain, so the position is used instead: "silent"
                             // runs as Answer0 and "/hostile/broken" as Answer10.
                             return "Answer" + std::to_string(info.index);
                         });

}  // namespace
