/*
 * Plays one quiz against a fake analytics service and compares the complete list of events, with
 * order, form and parameters. Loading must report the start alone; finishing adds the end and then
 * the score.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "tests/games/tebakilmu/QuizTestScene.h"

namespace Tavoro::TebakIlmu {
namespace {

using Form = FakeAnalytics::Form;
using Event = FakeAnalytics::Event;

class QuizAnalyticsTest : public QuizSceneTest {};

TEST_F(QuizAnalyticsTest, AQuizReportsItsStartAndItsEndWithTheScore) {
    Load(NumberedBank(40));
    const std::vector<Event> started = {
        {Form::OneParameter, "level_start", {{"level", "tebakilmu"}}}};
    EXPECT_EQ(h.analytics.Events(), started);
    FinishQuiz([](int n) { return n <= 5; });
    // Read once the quiz is over, because the reported score must be the final one.
    const std::string score = std::to_string(GameData::Main->TebakKataMainScore);
    // The fake keeps all events since loading, so the start event leads this list again.
    const std::vector<Event> ended = {
        started.front(),
        {Form::OneParameter, "level_end", {{"level", "tebakilmu"}}},
        {Form::List, "post_score", {{"level", "tebakilmu"}, {"score", score}}},
    };
    EXPECT_EQ(h.analytics.Events(), ended);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
