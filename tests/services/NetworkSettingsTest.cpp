/*
 * Checks how network settings are put together from two JSON files, a shipped one and one in the
 * data folder that overrides it. Load returns settings even when a file is refused and says so in
 * the log, while Check returns the problems of a single file and is empty for a sound one. The
 * tests write small files into a harness's data folder and compare the resulting fields, including
 * the options derived for catalogue and video transfers.
 */
#include "services/NetworkSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/ContentFolder.h"
#include "tests/support/Harness.h"

namespace {

using namespace std::chrono_literals;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(NetworkSettingsTest, TheShippedFileIsSoundAndPointsNowhere) {
    EXPECT_TRUE(NetworkSettings::Check(ContentPath(NetworkSettings::kFileName)).empty());
    Harness h;
    // The second path names a file that does not exist. That is a normal case, as the empty log
    // below confirms.
    const NetworkSettings settings =
        NetworkSettings::Load(ContentPath(NetworkSettings::kFileName), h.data.path() / "none.json");
    EXPECT_EQ(settings.contentServer, "");
    EXPECT_EQ(settings.packageIdentifier, "com.tavoro.game");
    EXPECT_TRUE(h.log.Lines().empty());
}

TEST(NetworkSettingsTest, TheDataFoldersFileOverridesMemberByMember) {
    Harness h;
    const auto shipped = h.data.path() / "shipped.json";
    const auto own = h.data.path() / "own.json";
    Write(shipped, R"({"store_url": "https://store.example.com/", "connect_timeout_seconds": 7,
                       "video_max_bytes": 2048})");
    Write(own, R"({"content_server": "http://127.0.0.1:8080/", "max_redirects": 1})");
    const NetworkSettings s = NetworkSettings::Load(shipped, own);
    // The slash at the end of the address in the file is dropped on loading.
    EXPECT_EQ(s.storeUrl, "https://store.example.com");
    EXPECT_EQ(s.contentServer, "http://127.0.0.1:8080");
    EXPECT_EQ(s.http.connectTimeout, 7s);
    EXPECT_EQ(s.http.maxRedirects, 1);
    // The body limit differs by kind of transfer: 2048 reaches the video options only and the
    // catalogue keeps its default, while the connect timeout of 7 seconds applies to both.
    EXPECT_EQ(s.VideoOptions().maxBodyBytes, 2048u);
    EXPECT_EQ(s.CatalogueOptions().maxBodyBytes, NetworkSettings{}.catalogueMaxBytes);
    EXPECT_EQ(s.CatalogueOptions().connectTimeout, 7s);
}

TEST(NetworkSettingsTest, ABrokenFileIsRefusedWholeWithOneLine) {
    const char* const cases[] = {
        R"({"content_server": "ftp://files.example.com"})",
        R"({"store_url": ""})",
        R"({"package_identifier": "com.tavoro/../x?y"})",
        R"({"connect_timeout_seconds": 0})",
        R"({"total_timeout_seconds": 100000})",
        R"({"catalogue_max_bytes": "big"})",
        R"({"max_redirects": 50, "content_server": "http://127.0.0.1:1"})",
        "[1, 2]",
        "{",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A new harness for each case starts with an empty log, so the single refusal counted
        // below belongs to this case.
        Harness h;
        const auto shipped = h.data.path() / "shipped.json";
        Write(shipped, R"({"content_server": "http://127.0.0.1:9"})");
        const auto own = h.data.path() / "own.json";
        Write(own, text);
        const NetworkSettings s = NetworkSettings::Load(shipped, own);
        // The case with 50 redirects also carries a valid address ending in port 1. Finding port 9
        // here shows that one bad member discards the whole file, not just itself.
        EXPECT_EQ(s.contentServer, "http://127.0.0.1:9");
        EXPECT_EQ(s.http.maxRedirects, NetworkSettings{}.http.maxRedirects);
        EXPECT_EQ(h.log.Count("content: refused"), 1);
        EXPECT_FALSE(NetworkSettings::Check(own).empty());
    }
}

}  // namespace
