#include "platform/services/DesktopGameServices.h"

#include <chrono>
#include <string>

#include "platform/engine/Log.h"

namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS score_reports ("
    " id INTEGER PRIMARY KEY,"
    " leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reported_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS score_reports_by_leaderboard"
    " ON score_reports (leaderboard, score)";

constexpr std::string_view kInsertReport =
    "INSERT INTO score_reports (leaderboard, score, reported_at) VALUES (?1, ?2, ?3)";
constexpr std::string_view kSelectLeaderboards =
    "SELECT leaderboard, MAX(score), COUNT(*) FROM score_reports"
    " GROUP BY leaderboard ORDER BY leaderboard";
constexpr std::string_view kSelectReports =
    "SELECT score, reported_at FROM score_reports WHERE leaderboard = ?1 ORDER BY id";

std::int64_t NowUnixSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

}  // namespace

DesktopGameServices::DesktopGameServices(const std::filesystem::path& dataFolder) {
    database_.Open(dataFolder / kFileName, kSchema);
}

void DesktopGameServices::Initialize() {
    if (!signedIn_) Log::Info("game services signed in");
    signedIn_ = true;
}

void DesktopGameServices::ShowLeaderboards() {
    if (!signedIn_) return;
    overlayVisible_ = true;
    Log::Info("game services: showing " + std::to_string(Leaderboards().size()) + " leaderboards");
}

void DesktopGameServices::ReportScore(std::int64_t score, std::string_view leaderboard) {
    const std::string what =
        "score " + std::to_string(score) + " on leaderboard \"" + std::string(leaderboard) + "\"";
    if (leaderboard.empty()) {
        Log::Error("game services: ignored a score without a leaderboard name (" + what + ")");
        return;
    }
    SqliteStatement insert = database_.Prepare(kInsertReport);
    insert.Bind(1, leaderboard);
    insert.Bind(2, score);
    insert.Bind(3, NowUnixSeconds());
    if (insert.Step() != SqliteStatement::Result::Done) {
        Log::Error("game services: could not record " + what + ": " + insert.ErrorMessage());
    }
}

std::vector<LeaderboardEntry> DesktopGameServices::Leaderboards() {
    std::vector<LeaderboardEntry> entries;
    if (!database_.IsOpen()) return entries;
    SqliteStatement select = database_.Prepare(kSelectLeaderboards);
    SqliteStatement::Result result;
    while ((result = select.Step()) == SqliteStatement::Result::Row) {
        entries.push_back({std::string(select.Text(0)), select.Int64(1), select.Int64(2)});
    }
    if (result == SqliteStatement::Result::Failed) ReportReadFailure(select);
    return entries;
}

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
