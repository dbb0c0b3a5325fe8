/*
 * Runs the desktop analytics service against a temporary folder and then reads its SQLite file
 * back through a separate connection. Events go in through LogEvent and CustomEvent, and ReadRows
 * returns them in id order for comparison. The service lives in an inner block in each test, so
 * its destructor has run before the results are examined. The last test covers the dependency
 * check, which reports through a callback on another thread.
 */
#include "platform/services/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "platform/storage/SqliteDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

struct Row {
    std::string kind;
    std::string name;
    std::string parameters;
    bool operator==(const Row&) const = default;
};

// The empty second argument means this reader supplies no schema text; the events table must
// already have been made by the service. Timestamps vary between runs, so only their length is
// checked and they are left out of Row.
std::vector<Row> ReadRows(const std::filesystem::path& folder) {
    SqliteDatabase database;
    EXPECT_TRUE(database.Open(folder / DesktopAnalytics::kFileName, ""));
    std::vector<Row> rows;
    SqliteStatement select =
        database.Prepare("SELECT kind, name, parameters, recorded_at FROM events ORDER BY id");
    while (select.Step() == SqliteStatement::Result::Row) {
        rows.push_back({std::string(select.Text(0)), std::string(select.Text(1)),
                        std::string(select.Text(2))});
        EXPECT_EQ(select.Text(3).size(), 24u) << select.Text(3);  // 2026-08-17T10:00:00.000Z
    }
    return rows;
}

TEST(AnalyticsDesktopTest, TheTableHoldsEveryEventInTheOrderReported) {
    TempFolder folder;
    {
        DesktopAnalytics analytics(folder.path());
        analytics.LogEvent("tutorial_begin");
        analytics.LogEvent("level_start", "level", "3");
        analytics.LogEvent("post_score", {{"level", "3"}, {"score", "75"}});
        // The custom event carries a number, which is stored as a bare 1, while the standard
        // parameters above keep their quotes even when they look numeric.
        analytics.CustomEvent("Cross Promotion Show", {{"Balap Karung", 1}});
        // Outside text reaches the table as it is, never as SQL.
        analytics.LogEvent("select_content", "content", "x'); DROP TABLE events; --");
    }
    const std::vector<Row> expected = {
        {"standard", "tutorial_begin", "{}"},
        {"standard", "level_start", R"({"level":"3"})"},
        {"standard", "post_score", R"({"level":"3","score":"75"})"},
        {"custom", "Cross Promotion Show", R"({"Balap Karung":1})"},
        {"standard", "select_content", R"({"content":"x'); DROP TABLE events; --"})"},
    };
    EXPECT_EQ(ReadRows(folder.path()), expected);
}

TEST(AnalyticsDesktopTest, OnlyTheNewestEventsAreKept) {
    TempFolder folder;
    // Events are numbered from 0, so going 250 over the limit pushes out 0 to 249 and leaves 250
    // as the oldest row.
    const int events = DesktopAnalytics::kEventsKept + 250;
    {
        DesktopAnalytics analytics(folder.path());
        for (int i = 0; i < events; ++i)
            analytics.LogEvent("level_end", "level", std::to_string(i));
    }
    const std::vector<Row> rows = ReadRows(folder.path());
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(DesktopAnalytics::kEventsKept));
    EXPECT_EQ(rows.front().parameters, R"({"level":"250"})");
    EXPECT_EQ(rows.back().parameters, "{\"level\":\"" + std::to_string(events - 1) + "\"}");
}

TEST(AnalyticsDesktopTest, TheCheckCompletesOnAnotherThreadWithWhatItFound) {
    TempFolder folder;
    // A plain file cannot have a folder beneath it, which makes the third case fail whatever the
    // user's permissions are.
    std::ofstream(folder.path() / "not-a-folder") << "x";
    const struct {
        std::filesystem::path dataFolder;
        DependencyStatus expected;
    } cases[] = {
        {folder.path(), DependencyStatus::Available},
        {folder.path() / "made" / "by" / "the check", DependencyStatus::Available},
        {folder.path() / "not-a-folder" / "below", DependencyStatus::UnavailableMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataFolder);
        // These are declared outside the service's block because the callback writes to them by
        // reference from its own thread.
        std::mutex mutex;
        std::optional<DependencyStatus> status;
        std::thread::id thread;
        {
            DesktopAnalytics analytics(c.dataFolder);
            analytics.CheckAndFixDependenciesAsync([&](DependencyStatus found) {
                std::lock_guard lock(mutex);
                status = found;
                thread = std::this_thread::get_id();
            });
        }  // the service waits for its check before it goes
        std::lock_guard lock(mutex);
        // An empty status would mean the callback never ran, and reading it below would be
        // undefined.
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, c.expected);
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

}  // namespace
