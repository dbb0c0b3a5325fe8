#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/GameServices.h"
#include "platform/storage/SqliteDatabase.h"

struct LeaderboardEntry {
    std::string name;
    std::int64_t bestScore = 0;
    std::int64_t reportCount = 0;

    bool operator==(const LeaderboardEntry&) const = default;
};

struct ScoreReport {
    std::int64_t score = 0;
    std::int64_t reportedAtUnixSeconds = 0;

    bool operator==(const ScoreReport&) const = default;
};

// Local leaderboards in leaderboards.sqlite3 in the data folder: a leaderboard keeps its best
// and its count of reports for good, and its newest kReportsKept reports with their times. Signing
// in needs no account and only lasts for the run; scores reported before it are recorded all the
// same, since nothing stands between the player and the local file. The overlay itself is drawn by
// the backend from Leaderboards() while OverlayVisible().
class DesktopGameServices : public GameServices {
public:
    static constexpr const char* kFileName = "leaderboards.sqlite3";
    static constexpr int kReportsKept = 100;

    // A file that cannot be opened leaves the leaderboards empty and every report failing
    // with an error line; signing in still works.
    explicit DesktopGameServices(const std::filesystem::path& dataFolder);

    bool IsInitialized() override { return signedIn_; }
    void Initialize() override;
    void ShowLeaderboards() override;
    void ReportScore(std::int64_t score, std::string_view leaderboard) override;

    // Every leaderboard that has a report, by name.
    std::vector<LeaderboardEntry> Leaderboards();
    // One leaderboard's newest reports (at most kReportsKept), oldest first.
    std::vector<ScoreReport> Reports(std::string_view leaderboard);

    bool OverlayVisible() const { return overlayVisible_; }
    void HideOverlay() { overlayVisible_ = false; }

private:
    void ReportReadFailure(const SqliteStatement& statement) const;

    SqliteDatabase database_;
    bool signedIn_ = false;
    bool overlayVisible_ = false;
};
