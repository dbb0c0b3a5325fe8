/*
 * Counts sign-in attempts and stores scores; a failed sign-in leaves the current state unchanged.
 */
#include "platform/fakes/FakeGameServices.h"

void FakeGameServices::Initialize() {
    ++initializeCalls_;
    if (signInSucceeds_) initialized_ = true;
}

void FakeGameServices::ReportScore(std::int64_t score, std::string_view leaderboard) {
    reports_.push_back({score, std::string(leaderboard)});
}
