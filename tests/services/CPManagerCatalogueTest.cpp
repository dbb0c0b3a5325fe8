/*
 * Checks where the cross-promotion manager gets its catalogue: from the content server when a
 * usable one arrives, otherwise from the built-in text handed to Build. Most tests set up the
 * server or the network settings first, then build the manager, run frames until it reports that
 * loading is over, and read the ids it ended up with. The built-in catalogue holds the single id
 * 90, so that id shows that the fallback was taken. The last suite runs one and the same check
 * over many bad answers.
 */
#include <gtest/gtest.h>

#include "platform/services/Application.h"
#include "services/NetworkSettings.h"
#include "tests/services/CPManagerFixture.h"

namespace {

class CPManagerCatalogueTest : public CPManagerFixture {
protected:
    // A built-in catalogue of one entry, told apart from any fetched one by its id 90.
    std::string BuiltIn() { return CatalogueText({Entry(90, ServerBase())}); }

    // Runs until the manager reports that loading is over, which it also does after falling back,
    // so the caller must still look at the ids to learn which catalogue won. A failed assertion
    // here leaves only this helper, and the calling test goes on.
    void FetchCatalogue() {
        ASSERT_TRUE(RunUntil([this] { return manager->JsonDownloaded; }))
            << "the catalogue fetch outlived its timeout";
    }
    std::vector<int> LoadedIds() const {
        std::vector<int> ids;
        for (const AdsVideoData& e : manager->LoadedData.promote_assets) ids.push_back(e.id);
        return ids;
    }
};

TEST_F(CPManagerCatalogueTest, AFetchedCatalogueReplacesTheStoredCopy) {
    ServeCatalogue({Entry(1, ServerBase()), Entry(2, ServerBase())});
    Build(BuiltIn());
    h.backend.RunFrame();
    // One frame must not be enough: the fetch goes on in the background while the game runs.
    EXPECT_FALSE(manager->JsonDownloaded);
    FetchCatalogue();
    EXPECT_EQ(LoadedIds(), (std::vector<int>{1, 2}));
    // These two values differ from the "no" and "yes" of a new record, so they show that the
    // record was really filled.
    EXPECT_EQ(manager->LoadedData.Update, "yes");
    EXPECT_EQ(manager->LoadedData.firstTime, "no");
    EXPECT_EQ(manager->LoadedData.promote_assets[0], Entry(1, ServerBase()));
    EXPECT_TRUE(h.log.Contains("Json Data UpdatedSuccesfully"));
}

TEST_F(CPManagerCatalogueTest, TheAddressIsTheServerTheDataPathAndTheIdentifierAlone) {
    ServeCatalogue({});
    Build(BuiltIn());
    FetchCatalogue();
    const std::vector<std::string> asked = server.RequestedTargets();
    ASSERT_FALSE(asked.empty());
    // The whole target is compared, so a query string or other addition to the path would fail.
    EXPECT_EQ(asked.front(), "/datavideo/Data/com.tavoro.test");
    EXPECT_EQ(CPManager::CatalogueAddress(), server.url("/datavideo/Data/com.tavoro.test"));
}

// A well-formed answer with no entries counts as a success. Falling back here would show
// promotions that the server has withdrawn.
TEST_F(CPManagerCatalogueTest, AnEmptyListIsAnEmptyCatalogueNotTheBuiltInOne) {
    server.Serve(kCataloguePath, R"({"promote_assets": []})");
    Build(BuiltIn());
    FetchCatalogue();
    EXPECT_TRUE(manager->LoadedData.promote_assets.empty());
    // Missing members keep a new record's defaults.
    EXPECT_EQ(manager->LoadedData.Update, "no");
    EXPECT_EQ(manager->LoadedData.firstTime, "yes");
}

// The entry has a name and nothing else that is known, so its id must be 0 and its other texts
// empty. The unknown "extra" and "more" must not make the answer invalid.
TEST_F(CPManagerCatalogueTest, MembersAbsentFromAnEntryKeepTheirDefaultsAndOthersAreIgnored) {
    server.Serve(kCataloguePath,
                 R"({"promote_assets": [{"name": "Lomba", "extra": [1, 2]}], "more": true})");
    Build(BuiltIn());
    FetchCatalogue();
    ASSERT_EQ(manager->LoadedData.promote_assets.size(), 1u);
    EXPECT_EQ(manager->LoadedData.promote_assets[0], (AdsVideoData{0, "", "", "", "Lomba", ""}));
}

TEST_F(CPManagerCatalogueTest, WithoutAContentServerTheBuiltInCatalogueIsUsedAtOnce) {
    NetworkSettings settings = NetworkSettings::Current();
    // The settings are changed before the manager is built, so its first frame already finds no
    // server. That one frame must settle the matter, with no request sent.
    settings.contentServer.clear();
    NetworkSettings::Use(settings);
    Build(BuiltIn());
    h.backend.RunFrame();
    EXPECT_TRUE(manager->JsonDownloaded);
    EXPECT_EQ(LoadedIds(), (std::vector<int>{90}));
    EXPECT_TRUE(h.log.Contains("Failed To Load Json Data, Error: no content server is set"));
    EXPECT_EQ(CPManager::CatalogueAddress(), "");
    EXPECT_TRUE(server.RequestedTargets().empty());
}

TEST_F(CPManagerCatalogueTest, AnUnreachableServerGivesTheBuiltInCatalogue) {
    NetworkSettings settings = NetworkSettings::Current();
    settings.contentServer = UnreachableAddress("");
    NetworkSettings::Use(settings);
    Build(BuiltIn());
    FetchCatalogue();
    EXPECT_EQ(LoadedIds(), (std::vector<int>{90}));
    // Exactly one line is expected: the failure is reported once and the fetch is not reported as
    // failing again and again.
    EXPECT_EQ(h.log.Count("Failed To Load Json Data, Error: "), 1);
}

// With neither source usable, loading must still be reported as over, with no entries, or whatever
// waits for the flag would wait forever.
TEST_F(CPManagerCatalogueTest, AnUnreadableBuiltInCatalogueLeavesAnEmptyOne) {
    NetworkSettings settings = NetworkSettings::Current();
    settings.contentServer.clear();
    NetworkSettings::Use(settings);
    Build("not a catalogue");
    h.backend.RunFrame();
    EXPECT_TRUE(manager->JsonDownloaded);
    EXPECT_TRUE(manager->LoadedData.promote_assets.empty());
    EXPECT_EQ(h.log.Count("content: refused the built-in cross-promotion catalogue"), 1);
}

// Every answer that is no catalogue ends in the built-in one within the fetch's limits.
class CPManagerHostileCatalogueTest : public CPManagerCatalogueTest,
                                      public ::testing::WithParamInterface<std::string> {};

TEST_P(CPManagerHostileCatalogueTest, EndsInTheBuiltInCatalogue) {
    // The parameter is read in three ways: "silent" points the settings at a server that never
    // answers, a path under /hostile/ is reached by a redirect from the catalogue's usual address,
    // and any other text is served as the answer's body.
    const std::string& answer = GetParam();
    // Made for every parameter, though just one uses it, so that it outlives the manager's attempt
    // to fetch from it.
    SilentServer silent;
    NetworkSettings settings = NetworkSettings::Current();
    if (answer == "silent") {
        settings.contentServer = silent.url("");
    } else if (answer.starts_with("/hostile/")) {
        server.AddHostileRoutes();
        server.Redirect(kCataloguePath, answer);
    } else {
        server.Serve(kCataloguePath, answer);
    }
    NetworkSettings::Use(settings);
    Build(BuiltIn());
    if (answer == "silent" || answer == "/hostile/trickle")
        StallUntilTheDeadline(answer == "silent");
    FetchCatalogue();
    EXPECT_EQ(LoadedIds(), (std::vector<int>{90}));
    // The game goes on: the stored copy's random pick and the rotation still run.
    RunSeconds(CPManager::kShowSeconds + 1.0f);
    // Checked again after a full show period, so a later rotation that undid the finished load
    // would be noticed.
    EXPECT_TRUE(manager->JsonDownloaded);
}

// The bodies at the end cover text cut short, JSON of the wrong kind at the top, and known members
// of the wrong type. One wrong type spoils the whole answer, as with the number given for
// "Update", whereas a missing member is allowed.
INSTANTIATE_TEST_SUITE_P(Answers, CPManagerHostileCatalogueTest,
                         ::testing::Values("silent", "/hostile/trickle", "/hostile/endless",
                                           "/hostile/large", "/hostile/short", "/hostile/to-file",
                                           "/hostile/loop", "/hostile/missing", "/hostile/broken",
                                           "{\"promote_assets\": [", "[1, 2, 3]", "\"text\"",
                                           R"({"promote_assets": {"id": 1}})",
                                           R"({"promote_assets": [{"id": "one"}]})",
                                           R"({"Update": 7})"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and the answers hold slashes and braces, so the position is
                             // used: "silent" becomes Answer0 and "/hostile/trickle" Answer1.
                             return "Answer" + std::to_string(info.index);
                         });

}  // namespace
