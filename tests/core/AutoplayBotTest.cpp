/*
 * Runs a bot that reports one won level per frame and checks the two places its reports go: the
 * bot's own list, which drops the oldest entries past its limit, and the log, which keeps a line
 * for each.
 */
#include "core/AutoplayBot.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace {

// A bot that only ever reports: what a long run of level ends leaves behind.
class ReportingBot : public AutoplayBot {
public:
    using AutoplayBot::AutoplayBot;
    void BeforeFrame() override { Report("level " + std::to_string(++ended_) + ": won"); }
    int levelsWon() const override { return ended_; }
    int levelsLost() const override { return 0; }

private:
    int ended_ = 0;
};

TEST(AutoplayBotTest, KeepsOnlyTheNewestReportsButLogsEveryOne) {
    LogCapture log;
    InputState pointer;
    ReportingBot bot(pointer);
    const int levels = 3 * static_cast<int>(AutoplayBot::kReportsKept);
    for (int i = 0; i < levels; ++i) bot.BeforeFrame();
    EXPECT_EQ(bot.reports().size(), AutoplayBot::kReportsKept);
    EXPECT_EQ(bot.reports().back(), "level " + std::to_string(levels) + ": won");
    // With N reports kept out of 3N, the oldest one left is number 3N - N + 1 = 2N + 1.
    EXPECT_EQ(bot.reports().front(),
              "level " + std::to_string(levels - AutoplayBot::kReportsKept + 1) + ": won");
    EXPECT_EQ(log.Count(": won"), levels);
}

}  // namespace
