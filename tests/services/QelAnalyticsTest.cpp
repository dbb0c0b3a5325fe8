/*
 * Checks the analytics wrapper against a fake service: what each operation sends, what happens
 * with no service installed, and how start-up reacts to the dependency check. The static calls
 * reach the fake through the installed service, so a test holds a harness before it reports.
 * Start-up has two steps: the initialisation leaves a check pending, and the test then completes
 * it with a status of its choice.
 */
#include "services/QelAnalytics.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Service.h"
#include "tests/support/Harness.h"

namespace {

using QelManager::QelAnalytics;
using Form = FakeAnalytics::Form;
using Event = FakeAnalytics::Event;

TEST(QelAnalyticsTest, EveryOperationIsItsStandardEventWithItsParametersInOrder) {
    Harness h;
    struct Case {
        std::function<void()> report;
        Event expected;
    };
    // The expected form follows the parameter count: none is NoParameter, one is OneParameter, two
    // or more go as a List. The longer PostScore puts the character before the level and score.
    const Case cases[] = {
        {[] { QelAnalytics::LevelStart("3"); },
         {Form::OneParameter, "level_start", {{"level", "3"}}}},
        {[] { QelAnalytics::LevelEnd("4"); }, {Form::OneParameter, "level_end", {{"level", "4"}}}},
        {[] { QelAnalytics::LevelUp("5"); }, {Form::OneParameter, "level_up", {{"level", "5"}}}},
        {[] { QelAnalytics::PostScore("2", "75"); },
         {Form::List, "post_score", {{"level", "2"}, {"score", "75"}}}},
        {[] { QelAnalytics::PostScore("Rani", "2", "75"); },
         {Form::List, "post_score", {{"character", "Rani"}, {"level", "2"}, {"score", "75"}}}},
        {[] { QelAnalytics::TutorialStart(); }, {Form::NoParameter, "tutorial_begin", {}}},
        {[] { QelAnalytics::TutorialCompleted(); }, {Form::NoParameter, "tutorial_complete", {}}},
        {[] { QelAnalytics::SelectContent("skin", "shop"); },
         {Form::List, "select_content", {{"content", "skin"}, {"content_type", "shop"}}}},
        {[] { QelAnalytics::spenVirtualCurrency("Pejuang", "300", "coin"); },
         {Form::List,
          "spend_virtual_currency",
          {{"item_name", "Pejuang"}, {"value", "300"}, {"virtual_currency_name", "coin"}}}},
        {[] { QelAnalytics::earnVirtualCurrency("rewarded video", "100", "coin"); },
         {Form::List,
          "earn_virtual_currency",
          {{"item_name", "rewarded video"}, {"value", "100"}, {"virtual_currency_name", "coin"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.name);
        // Drops the previous case's event, so that the count of one below speaks for this report
        // alone.
        h.analytics.Clear();
        c.report();
        // Stops here on a wrong count, because the next line indexes the first event.
        ASSERT_EQ(h.analytics.Events().size(), 1u);
        EXPECT_EQ(h.analytics.Events()[0], c.expected);
    }
}

TEST(QelAnalyticsTest, WithoutAServiceNothingHappens) {
    Harness h;
    // Comes after the harness is built, since its fake is what the calls would otherwise reach;
    // h.analytics stays alive and can show that neither an event nor a check arrived.
    Service<AnalyticsService>::Install(nullptr);
    QelAnalytics::LevelStart("1");
    QelAnalytics::AnalyticsInit();
    EXPECT_TRUE(h.analytics.Events().empty());
    EXPECT_FALSE(h.analytics.CheckPending());
}

TEST(QelAnalyticsTest, TheStartUpCheckTakesTheServiceIntoUseOrNamesWhatIsMissing) {
    const struct {
        // What the check reports, how many service instances must have been obtained afterwards,
        // and the single error line expected, or null when the log must stay empty.
        DependencyStatus status;
        int instances;
        const char* line;
    } cases[] = {
        {DependencyStatus::Available, 1, nullptr},
        {DependencyStatus::UnavailableMissing, 0,
         "Could not resolve all analytics dependencies: UnavailableMissing"},
        {DependencyStatus::UnavailablePermission, 0,
         "Could not resolve all analytics dependencies: UnavailablePermission"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(DependencyStatusName(c.status)));
        // A new harness for each case keeps the instance count and the log from carrying over;
        // with a shared one the second case would still count the first case's instance.
        Harness h;
        QelAnalytics::AnalyticsInit();
        ASSERT_TRUE(h.analytics.CheckPending());
        EXPECT_EQ(h.analytics.InstancesObtained(), 0);  // nothing before the check completes
        h.analytics.CompleteDependencyCheck(c.status);
        EXPECT_EQ(h.analytics.InstancesObtained(), c.instances);
        if (c.line) {
            ASSERT_EQ(h.log.Lines().size(), 1u);
            EXPECT_EQ(h.log.Lines()[0].level, LogLevel::Error);
            EXPECT_EQ(h.log.Lines()[0].text, c.line);
        } else {
            EXPECT_TRUE(h.log.Lines().empty());
        }
    }
}

}  // namespace
