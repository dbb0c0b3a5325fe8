/*
 * Stores reported scores in a local SQLite file and reads the leaderboards back from it.
 * ReportScore inserts a single row; a trigger then updates that leaderboard's totals and trims its
 * old reports, so Leaderboards reads one ready row per name and its best and count still cover
 * reports already trimmed. Signing in is a flag that gates the overlay alone, not recording or
 * reading.
 */
#include "platform/services/DesktopGameServices.h"

#include <chrono>
#include <string>

#include "platform/engine/Log.h"

namespace {

// Each leaderboard keeps its best and its count of reports in a row of its own, and only its
// newest kReportsKept reports: a long run of play must not grow the file without bound. The
// trigger does both inside the insert's own transaction. The totals are filled once from the
// reports of a file written before they existed.
std::string Schema() {
    // OR IGNORE leaves existing totals alone; recounting them from the trimmed reports would lose
    // older bests and counts. In the trigger, excluded.best is the new score: a 30 on a best of 50
    // keeps 50 and adds one to the count. With 100 kept, OFFSET 99 finds the hundredth newest id
    // of that leaderboard and older rows go. With fewer reports the subquery is NULL, the
    // comparison is not true and nothing is deleted. Ids are shared between leaderboards, so the
    // limit has to be counted per name.
    return "CREATE TABLE IF NOT EXISTS score_reports ("
           " id INTEGER PRIMARY KEY,"
           " leaderboard TEXT NOT NULL,"
           " score INTEGER NOT NULL,"
           " reported_at INTEGER NOT NULL);"
           "CREATE INDEX IF NOT EXISTS score_reports_by_leaderboard"
           " ON score_reports (leaderboard, score);"
           "CREATE TABLE IF NOT EXISTS leaderboard_totals ("
           " leaderboard TEXT PRIMARY KEY NOT NULL,"
           " best INTEGER NOT NULL,"
           " report_count INTEGER NOT NULL"
           ") WITHOUT ROWID;"
           "INSERT OR IGNORE INTO leaderboard_totals"
           " SELECT leaderboard, MAX(score), COUNT(*) FROM score_reports GROUP BY leaderboard;"
           "CREATE TRIGGER IF NOT EXISTS score_reports_keep_totals AFTER INSERT ON score_reports "
           "BEGIN"
           " INSERT INTO leaderboard_totals (leaderboard, best, report_count)"
           "  VALUES (NEW.leaderboard, NEW.score, 1)"
           "  ON CONFLICT (leaderboard) DO UPDATE"
           "  SET best = MAX(best, excluded.best), report_count = report_count + 1;"
           " DELETE FROM score_reports WHERE leaderboard = NEW.leaderboard AND id < ("
           "  SELECT id FROM score_reports WHERE leaderboard = NEW.leaderboard"
           "  ORDER BY id DESC LIMIT 1 OFFSET " +
           std::to_string(DesktopGameServices::kReportsKept - 1) +
           ");"
           "END";
}

constexpr std::string_view kInsertReport =
    "INSERT INTO score_reports (leaderboard, score, reported_at) VALUES (?1, ?2, ?3)";
constexpr std::string_view kSelectLeaderboards =
    "SELECT leaderboard, best, report_count FROM leaderboard_totals ORDER BY leaderboard";
// Ordering by id gives the order of recording, even if the system clock was set back between
// reports.
constexpr std::string_view kSelectReports =
    "SELECT score, reported_at FROM score_reports WHERE leaderboard = ?1 ORDER BY id";

std::int64_t NowUnixSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

}  // namespace

DesktopGameServices::DesktopGameServices(const std::filesystem::path& dataFolder) {
    database_.Open(dataFolder / kFileName, Schema());
}

void DesktopGameServices::Initialize() {
    // Repeated calls are harmless and log the sign-in once per run.
    if (!signedIn_) Log::Info("game services signed in");
    signedIn_ = true;
}

void DesktopGameServices::ShowLeaderboards() {
    if (!signedIn_) return;
    // The overlay goes up even when there are no leaderboards to list, and stays until
    // HideOverlay.
    overlayVisible_ = true;
    Log::Info("game services: showing " + std::to_string(Leaderboards().size()) + " leaderboards");
}

void DesktopGameServices::ReportScore(std::int64_t score, std::string_view leaderboard) {
    const std::string what =
        "score " + std::to_string(score) + " on leaderboard \"" + std::string(leaderboard) + "\"";
    // The table would accept an empty name, since NOT NULL does not exclude empty text, so it is
    // refused here.
    if (leaderboard.empty()) {
        Log::Error("game services: ignored a score without a leaderboard name (" + what + ")");
        return;
    }
    // A file that could only be opened read-only said so once when it opened.
    if (database_.IsReadOnly()) return;
    SqliteStatement insert = database_.Prepare(kInsertReport);
    // The text is read when the statement runs, so the caller's view must stay valid until Write
    // returns.
    insert.Bind(1, leaderboard);
    insert.Bind(2, score);
    insert.Bind(3, NowUnixSeconds());
    if (database_.Write(insert) != SqliteStatement::Result::Done) {
        Log::Error("game services: could not record " + what + ": " + insert.ErrorMessage());
    }
}

std::vector<LeaderboardEntry> DesktopGameServices::Leaderboards() {
    std::vector<LeaderboardEntry> entries;
    // A database that did not open gives the same empty list as one without reports.
    if (!database_.IsOpen()) return entries;
    SqliteStatement select = database_.Prepare(kSelectLeaderboards);
    SqliteStatement::Result result;
    // The loop ends on Done or Failed. After a failure the rows read so far are still returned,
    // and the log alone tells the two apart.
    while ((result = select.Step()) == SqliteStatement::Result::Row) {
        // The name is copied because SQLite's column text lasts only until the next step.
        entries.push_back({std::string(select.Text(0)), select.Int64(1), select.Int64(2)});
    }
    if (result == SqliteStatement::Result::Failed) ReportReadFailure(select);
    return entries;
}

// Works like Leaderboards, with the name bound as a parameter; an unknown name gives an empty list
// and no error.
std::vector<ScoreReport> DesktopGameServices::Reports(std::string_view leaderboard) {
    std::vector<ScoreReport> reports;
    if (!database_.IsOpen()) return reports;
    SqliteStatement select = database_.Prepare(kSelectReports);
    select.Bind(1, leaderboard);
    SqliteStatement::Result result;
    while ((result = select.Step()) == SqliteStatement::Result::Row) {
        reports.push_back({select.Int64(0), select.Int64(1)});
    }
    if (result == SqliteStatement::Result::Failed) ReportReadFailure(select);
    return reports;
}

void DesktopGameServices::ReportReadFailure(const SqliteStatement& statement) const {
    Log::Error("game services: could not read the leaderboards: " + statement.ErrorMessage());
}
