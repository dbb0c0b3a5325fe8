/*
 * Plays two short sack races and compares what the fake analytics recorded with the expected
 * calls. Each test loads the scene, starts the run, ends it at the finish line or by giving up,
 * and waits for the closing menu before it reads the record. The first test checks order, form and
 * parameters, the second only names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/games/balapkarung/BalapKarungTestScene.h"

namespace Tavoro::BalapKarung {
namespace {

using Form = FakeAnalytics::Form;
using Event = FakeAnalytics::Event;

class AnalyticsMomentsTest : public BalapKarungSceneTest {};

TEST_F(AnalyticsMomentsTest, AFirstRaceReportsItsStartTheTutorialAndItsEnd) {
    firstPlay = true;
    Load(StaticOnly({PlainLevel("Short", 20.0f)}));
    EXPECT_TRUE(h.analytics.Events().empty());
    StartRun();
    Tap("TutorialCloseButton");
    // A racer that is not playing ignores the finish, so the flag is set by hand before the
    // trigger is delivered.
    Racer()->IsPlaying = true;
    Racer()->transform()->SetPosition({-1.25f, 1.0f, 20.6f});
    Racer()->OnBaseTriggerEnter(TriggerOf(Tagged("FinishLine", {100, 0, 0})));
    ASSERT_TRUE(RunUntil([&] { return Shown("WinMenu"); }, 5.0f));
    const std::vector<Event> expected = {
        {Form::OneParameter, "level_start", {{"level", "balapkarung 1"}}},
        {Form::NoParameter, "tutorial_begin", {}},
        {Form::NoParameter, "tutorial_complete", {}},
        {Form::OneParameter, "level_end", {{"level", "balapkarung 1"}}},
        {Form::List, "post_score", {{"level", "balapkarung 1"}, {"score", "20"}}},
    };
    EXPECT_EQ(h.analytics.Events(), expected);
}

TEST_F(AnalyticsMomentsTest, AGivenUpRaceEndsItsLevelWithoutAScore) {
    Load(StaticOnly({PlainLevel("Short", 20.0f)}));
    StartRun();
    Tap("GiveUpButton");
    ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 3.0f));
    EXPECT_EQ(h.analytics.Names(Form::OneParameter),
              (std::vector<std::string>{"level_start", "level_end"}));
    EXPECT_TRUE(h.analytics.Names(Form::List).empty());
}

}  // namespace
}  // namespace Tavoro::BalapKarung
