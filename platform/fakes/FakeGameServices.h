#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/GameServices.h"

// The test game services: counts every request and keeps every score. Initialize signs the
// player in unless a test made sign-in fail; a test may also set the state directly.
class FakeGameServices : public GameServices {
public:
    struct Report {
        std::int64_t score = 0;
        std::string leaderboard;

        bool operator==(const Report&) const = default;
    };

    bool IsInitialized() override { return initialized_; }
    void Initialize() override;
    // Counted whether or not the player is signed in, so a test sees what the caller asked.
    void ShowLeaderboards() override { ++showLeaderboardsCalls_; }
    void ReportScore(std::int64_t score, std::string_view leaderboard) override;

    void SetInitialized(bool initialized) { initialized_ = initialized; }
    void SetSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }

    int InitializeCalls() const { return initializeCalls_; }
    int ShowLeaderboardsCalls() const { return showLeaderboardsCalls_; }
    const std::vector<Report>& Reports() const { return reports_; }

private:
    std::vector<Report> reports_;
    int initializeCalls_ = 0;
    int showLeaderboardsCalls_ = 0;
    bool initialized_ = false;
    bool signInSucceeds_ = true;
};
