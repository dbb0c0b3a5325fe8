/*
 * Checks the desktop game services, which keep leaderboards in a SQLite file, and the fake used by
 * other tests. Scores go in through ReportScore and come back in two forms: Leaderboards gives one
 * entry per name with its best score and report count, and Reports gives the recent history of one
 * name. Signing in only controls whether the leaderboard overlay can be shown; scores are recorded
 * without it. Several tests build the service over a prepared folder or file, because opening and
 * repairing the storage happens in the constructor.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/fakes/FakeGameServices.h"
#include "platform/services/DesktopGameServices.h"
#include "tests/support/TempFolder.h"

namespace {

// Whole seconds, the same unit as the stored report times, so the two can be compared directly.
std::int64_t NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Drops the report times, which differ from run to run, and keeps the order of the history.
std::vector<std::int64_t> Scores(const std::vector<ScoreReport>& reports) {
    std::vector<std::int64_t> scores;
    for (const ScoreReport& report : reports) scores.push_back(report.score);
    return scores;
}

// The log capture starts before any service exists, so messages written by a service's constructor
// are caught too.
class DesktopGameServicesTest : public ::testing::Test {
protected:
    LogCapture log;
    TempFolder data;
};

TEST_F(DesktopGameServicesTest, LeaderboardsShowOnlyAfterSignIn) {
    DesktopGameServices services(data.path());
    EXPECT_FALSE(services.IsInitialized());
    services.ShowLeaderboards();
    EXPECT_FALSE(services.OverlayVisible());

    services.Initialize();
    EXPECT_TRUE(services.IsInitialized());
    EXPECT_EQ(log.Count("game services signed in"), 1);
    // A second sign-in is a no-op: the message count stays at 1.
    services.Initialize();
    EXPECT_EQ(log.Count("game services signed in"), 1);

    services.ShowLeaderboards();
    EXPECT_TRUE(services.OverlayVisible());
    services.HideOverlay();
    EXPECT_FALSE(services.OverlayVisible());
}

TEST_F(DesktopGameServicesTest, EachLeaderboardKeepsItsBestAndEveryReport) {
    DesktopGameServices services(data.path());
    // The clock is read on both sides of the reports, as their exact times cannot be known; each
    // stored time must fall between the two readings, ends included.
    const std::int64_t before = NowUnixSeconds();
    services.ReportScore(10, "bakiak");  // before sign-in: recorded all the same
    services.Initialize();
    services.ReportScore(30, "bakiak");
    services.ReportScore(20, "bakiak");
    services.ReportScore(5, "tebak kata");
    const std::int64_t after = NowUnixSeconds();

    // An entry is name, best score, number of reports. For bakiak the reports 10, 30, 20 give a
    // best of 30, not the latest value, and a count of 3.
    EXPECT_EQ(services.Leaderboards(),
              (std::vector<LeaderboardEntry>{{"bakiak", 30, 3}, {"tebak kata", 5, 1}}));
    const std::vector<ScoreReport> history = services.Reports("bakiak");
    EXPECT_EQ(Scores(history), (std::vector<std::int64_t>{10, 30, 20}));
    for (const ScoreReport& report : history) {
        EXPECT_GE(report.reportedAtUnixSeconds, before);
        EXPECT_LE(report.reportedAtUnixSeconds, after);
    }
    // A name that was never reported gives an empty history, not an error.
    EXPECT_TRUE(services.Reports("jarum botol").empty());
}

TEST_F(DesktopGameServicesTest, ScoresAndNamesAreStoredExactly) {
    // The two ends of the 64-bit range would not both survive a detour through a double or a
    // 32-bit integer.
    const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    const std::string tricky = "x'); DELETE FROM score_reports; --";
    DesktopGameServices services(data.path());
    services.ReportScore(lowest, tricky);
    services.ReportScore(highest, tricky);
    services.ReportScore(-7, "negative");

    // The entry reported last is listed first, so the list does not follow the order of reporting;
    // both names here are in alphabetical order.
    EXPECT_EQ(services.Leaderboards(),
              (std::vector<LeaderboardEntry>{{"negative", -7, 1}, {tricky, highest, 2}}));
    EXPECT_EQ(Scores(services.Reports(tricky)), (std::vector<std::int64_t>{lowest, highest}));
}

TEST_F(DesktopGameServicesTest, LeaderboardsSurviveARestartButSignInDoesNot) {
    {
        DesktopGameServices services(data.path());
        services.Initialize();
        services.ReportScore(120, "balap karung");
        services.ReportScore(90, "balap karung");
    }
    DesktopGameServices restarted(data.path());
    // The sign-in state belongs to the object and is not written to the file, so each new service
    // starts signed out.
    EXPECT_FALSE(restarted.IsInitialized());
    EXPECT_EQ(restarted.Leaderboards(), (std::vector<LeaderboardEntry>{{"balap karung", 120, 2}}));
    restarted.ReportScore(150, "balap karung");
    EXPECT_EQ(Scores(restarted.Reports("balap karung")), (std::vector<std::int64_t>{120, 90, 150}));
}

TEST_F(DesktopGameServicesTest, HistoryKeepsTheNewestReportsButBestAndCountForGood) {
    // The best score and the count have to be stored apart from the history, because the history
    // is trimmed and the row holding the best score is among those dropped.
    DesktopGameServices services(data.path());
    const int reports = 3 * DesktopGameServices::kReportsKept;
    services.ReportScore(1'000'000, "bakiak");  // the best, long before the history's window
    // The loop starts at 1 because the big score was already the first report, which makes the
    // total for bakiak exactly equal to reports.
    for (int i = 1; i < reports; ++i) services.ReportScore(i, "bakiak");
    services.ReportScore(7, "tebak kata");

    EXPECT_EQ(services.Leaderboards(), (std::vector<LeaderboardEntry>{
                                           {"bakiak", 1'000'000, reports}, {"tebak kata", 7, 1}}));
    const std::vector<std::int64_t> kept = Scores(services.Reports("bakiak"));
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(DesktopGameServices::kReportsKept));
    // With a limit of 100, for example, there would be 300 reports whose last score is 299, and
    // the history would hold 200 to 299.
    EXPECT_EQ(kept.front(), reports - DesktopGameServices::kReportsKept);
    EXPECT_EQ(kept.back(), reports - 1);
    // The limit applies to each leaderboard by itself: this report neither pushes out a bakiak row
    // nor is lost among them.
    EXPECT_EQ(Scores(services.Reports("tebak kata")), (std::vector<std::int64_t>{7}));
}

TEST_F(DesktopGameServicesTest, AFileFromBeforeTheTotalsKeepsItsBestAndCount) {
    {
        // Builds a file that has only the history table. The inner block closes this connection
        // before the service opens the same file.
        SqliteDatabase older;
        ASSERT_TRUE(older.Open(data.path() / DesktopGameServices::kFileName,
                               "CREATE TABLE score_reports (id INTEGER PRIMARY KEY,"
                               " leaderboard TEXT NOT NULL, score INTEGER NOT NULL,"
                               " reported_at INTEGER NOT NULL)"));
        // No id is given, so SQLite numbers the rows in insertion order, and the history later
        // comes back as 40, 90, 60.
        for (const std::int64_t score : {40, 90, 60}) {
            SqliteStatement insert = older.Prepare(
                "INSERT INTO score_reports (leaderboard, score, reported_at) VALUES ('bakiak', "
                "?1, 0)");
            insert.Bind(1, score);
            ASSERT_EQ(insert.Step(), SqliteStatement::Result::Done);
        }
    }
    DesktopGameServices services(data.path());
    services.ReportScore(50, "bakiak");
    // The totals must be worked out from the old rows: the best is 90 from the file, and the count
    // is 3 old reports plus the new one. Starting from nothing would give 50 and 1.
    EXPECT_EQ(services.Leaderboards(), (std::vector<LeaderboardEntry>{{"bakiak", 90, 4}}));
    EXPECT_EQ(Scores(services.Reports("bakiak")), (std::vector<std::int64_t>{40, 90, 60, 50}));
}

TEST_F(DesktopGameServicesTest, ScoreWithoutALeaderboardNameIsRefused) {
    DesktopGameServices services(data.path());
    services.ReportScore(10, "");
    EXPECT_TRUE(services.Leaderboards().empty());
    EXPECT_TRUE(log.Contains("ignored a score without a leaderboard name"));
}

TEST_F(DesktopGameServicesTest, UnusableDataFolderFailsReportsLoudlyButStillSignsIn) {
    // A plain file sits where the data folder should be, so neither the folder nor the database
    // inside it can be created.
    std::ofstream(data.path() / "plain-file") << "not a folder";
    DesktopGameServices services(data.path() / "plain-file");
    EXPECT_TRUE(log.Contains("could not create the folder"));

    services.ReportScore(10, "bakiak");
    EXPECT_TRUE(log.Contains("could not record score 10 on leaderboard \"bakiak\""));
    EXPECT_TRUE(services.Leaderboards().empty());
    // Sign-in needs no storage, so it and the overlay work even though no score can be kept.
    services.Initialize();
    services.ShowLeaderboards();
    EXPECT_TRUE(services.OverlayVisible());
}

TEST_F(DesktopGameServicesTest, DamagedFileIsMovedAsideAndReplaced) {
    // This text is not a SQLite database, so the constructor has to deal with it before the first
    // report.
    std::ofstream(data.path() / DesktopGameServices::kFileName) << "scores scribbled by hand";
    DesktopGameServices services(data.path());
    EXPECT_TRUE(log.Contains("leaderboards.sqlite3.corrupt-1"));
    // The old content is renamed, not deleted, so it can still be looked at after a fresh file has
    // taken its place.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "leaderboards.sqlite3.corrupt-1"));
    services.ReportScore(3, "bakiak");
    EXPECT_EQ(services.Leaderboards(), (std::vector<LeaderboardEntry>{{"bakiak", 3, 1}}));
}

TEST(FakeGameServicesTest, CountsRequestsAndKeepsScores) {
    FakeGameServices services;
    // The request is counted even though nobody is signed in, which is why the total below is 1.
    services.ShowLeaderboards();
    EXPECT_FALSE(services.IsInitialized());

    services.SetSignInSucceeds(false);
    services.Initialize();
    EXPECT_FALSE(services.IsInitialized());
    services.SetSignInSucceeds(true);
    services.Initialize();
    EXPECT_TRUE(services.IsInitialized());
    services.SetInitialized(false);
    EXPECT_FALSE(services.IsInitialized());

    services.ReportScore(42, "bakiak");
    // Both the refused and the successful sign-in count; SetInitialized changes the state without
    // counting as a call.
    EXPECT_EQ(services.InitializeCalls(), 2);
    EXPECT_EQ(services.ShowLeaderboardsCalls(), 1);
    EXPECT_EQ(services.Reports(), (std::vector<FakeGameServices::Report>{{42, "bakiak"}}));
}

}  // namespace
