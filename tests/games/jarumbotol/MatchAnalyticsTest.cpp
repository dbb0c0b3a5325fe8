/*
 * Plays one match without opponents and compares the whole list of analytics events, with order
 * and parameters, so an extra or repeated event fails as well as a missing one.
 */
#include <gtest/gtest.h>

#include "tests/games/jarumbotol/JarumBotolTestScene.h"

namespace Tavoro::JarumBotol {
namespace {

using Form = FakeAnalytics::Form;
using Event = FakeAnalytics::Event;

class MatchAnalyticsTest : public JarumBotolSceneTest {};

// Without opponents every match is a win; its hits are the score.
TEST_F(MatchAnalyticsTest, AMatchReportsItsStartOnTheTapAndItsEndWithTheHits) {
    Load(0);
    EXPECT_TRUE(h.analytics.Events().empty());
    StartMatch();
    const Event start{Form::OneParameter, "level_start", {{"level", "jarumbotol 30s"}}};
    EXPECT_EQ(h.analytics.Events(), std::vector<Event>{start});
    DropAt(0.0f);
    ASSERT_TRUE(FinishMatch());
    // The one aimed drop gives the score of "1". All three events name the 30 seconds that were
    // played, although the win lengthens the next match.
    const std::vector<Event> expected = {
        start,
        {Form::OneParameter, "level_end", {{"level", "jarumbotol 30s"}}},
        {Form::List, "post_score", {{"level", "jarumbotol 30s"}, {"score", "1"}}},
    };
    EXPECT_EQ(h.analytics.Events(), expected);
}

}  // namespace
}  // namespace Tavoro::JarumBotol
