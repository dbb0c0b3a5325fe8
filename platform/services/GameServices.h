#pragma once

#include <cstdint>
#include <string_view>

// The platform's game services: sign-in and leaderboards.
class GameServices {
public:
    virtual ~GameServices() = default;

    // The player is signed in and the leaderboards can be shown.
    virtual bool IsInitialized() = 0;
    // Starts signing the player in; the outcome shows in a later IsInitialized.
    virtual void Initialize() = 0;
    // Shows every leaderboard at once; nothing happens before sign-in.
    virtual void ShowLeaderboards() = 0;
    // Sends one score to the named leaderboard; there is no answer.
    virtual void ReportScore(std::int64_t score, std::string_view leaderboard) = 0;
};
