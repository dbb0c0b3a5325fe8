/*
 * Plays short Bakiak runs and checks which analytics events they send. The won first run is
 * compared event by event, in order and with parameters; the lost one only by event names.
 */
#include <gtest/gtest.h>

#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

using Form = FakeAnalytics::Form;
using Event = FakeAnalytics::Event;

class AnalyticsMomentsTest : public BakiakSceneTest {};

TEST_F(AnalyticsMomentsTest, AFirstRunReportsItsStartTheTutorialAndItsEnd) {
    // Must be set before Load, which otherwise stores the tutorial as already seen.
    firstPlay = true;
    Load(StaticOnly({PlainLevel("Short", 20.0f)}));
    EXPECT_TRUE(h.analytics.Events().empty());
    StartRun();
    Tap("TutorialCloseButton");
    // The 15 seconds are only an upper limit; waiting stops as soon as the menu shows.
    ASSERT_TRUE(RunUntil([&] { return Shown("WinMenu"); }, 15.0f));
    const std::vector<Event> expected = {
        {Form::OneParameter, "level_start", {{"level", "bakiak 1"}}},
        {Form::NoParameter, "tutorial_begin", {}},
        {Form::NoParameter, "tutorial_complete", {}},
        {Form::OneParameter, "level_end", {{"level", "bakiak 1"}}},
        {Form::List, "post_score", {{"level", "bakiak 1"}, {"score", "0"}}},
    };
    EXPECT_EQ(h.analytics.Events(), expected);
}

TEST_F(AnalyticsMomentsTest, ALostRunEndsItsLevelWithoutAScore) {
    Load(StaticOnly({PlainLevel("Short", 20.0f)}));
    StartRun();
    Level()->SetGameOver();
    ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 3.0f));
    EXPECT_EQ(h.analytics.Names(Form::OneParameter),
              (std::vector<std::string>{"level_start", "level_end"}));
    // The score is sent as a List event, so an empty list here means no score was posted.
    EXPECT_TRUE(h.analytics.Names(Form::List).empty());
}

}  // namespace
}  // namespace Tavoro::Bakiak
