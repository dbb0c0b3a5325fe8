/*
 * Turns game moments into events for the analytics service, named by the AnalyticsNames constants.
 * The public methods choose the event and its parameters, then pass them to one of three local
 * helpers, for one parameter, none or several. The helpers look the service up at each call, so an
 * event reported before a service is installed is dropped, not queued. The start-up check runs
 * apart from this: no reporting method waits for it or asks how it ended.
 */
#include "services/QelAnalytics.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/services/Analytics.h"

namespace QelManager {

namespace {

namespace Name = AnalyticsNames;

void LogOne(const char* event, const char* parameter, const std::string& value) {
    if (AnalyticsService* analytics = Service<AnalyticsService>::Get())
        analytics->LogEvent(event, parameter, value);
}

void LogNone(const char* event) {
    if (AnalyticsService* analytics = Service<AnalyticsService>::Get()) analytics->LogEvent(event);
}

void LogList(const char* event, const std::vector<AnalyticsParameter>& parameters) {
    if (AnalyticsService* analytics = Service<AnalyticsService>::Get())
        analytics->LogEvent(event, parameters);
}

}  // namespace

void QelAnalytics::AnalyticsInit() {
    AnalyticsService* analytics = Service<AnalyticsService>::Get();
    if (!analytics) return;
    // The completion holds the service itself, not the slot: the slot belongs to the main
    // thread, and the service waits for its check before it goes away.
    analytics->CheckAndFixDependenciesAsync([analytics](DependencyStatus status) {
        // Any status but Available ends in the error line alone; nothing is retried, and later
        // events are still handed to the service.
        if (status == DependencyStatus::Available) {
            analytics->ObtainDefaultInstance();
            return;
        }
        Log::Error("Could not resolve all analytics dependencies: " +
                   std::string(DependencyStatusName(status)));
    });
}

void QelAnalytics::LevelStart(const std::string& start) {
    LogOne(Name::kLevelStart, Name::kLevel, start);
}

void QelAnalytics::LevelEnd(const std::string& end) {
    LogOne(Name::kLevelEnd, Name::kLevel, end);
}

void QelAnalytics::LevelUp(const std::string& up) {
    LogOne(Name::kLevelUp, Name::kLevel, up);
}

// Both overloads log the same event; this one leaves the character parameter out instead of
// sending it empty. All arguments are strings, so swapped ones still compile: PostScore("3",
// "1200") means level 3, score 1200.
void QelAnalytics::PostScore(const std::string& level, const std::string& score) {
    LogList(Name::kPostScore, {{Name::kLevel, level}, {Name::kScore, score}});
}

void QelAnalytics::PostScore(const std::string& character, const std::string& level,
                             const std::string& score) {
    LogList(Name::kPostScore,
            {{Name::kCharacter, character}, {Name::kLevel, level}, {Name::kScore, score}});
}

void QelAnalytics::TutorialStart() {
    LogNone(Name::kTutorialBegin);
}

void QelAnalytics::TutorialCompleted() {
    LogNone(Name::kTutorialComplete);
}

void QelAnalytics::SelectContent(const std::string& content, const std::string& contentType) {
    LogList(Name::kSelectContent, {{Name::kContent, content}, {Name::kContentType, contentType}});
}

void QelAnalytics::spenVirtualCurrency(const std::string& itemName, const std::string& value,
                                       const std::string& virtualCurrencyName) {
    LogList(Name::kSpendVirtualCurrency, {{Name::kItemName, itemName},
                                          {Name::kValue, value},
                                          {Name::kVirtualCurrencyName, virtualCurrencyName}});
}

// Takes the same three parameters as spending. The event name alone tells the direction, so the
// value needs no sign, and it is passed on as received, without a check that it is a number.
void QelAnalytics::earnVirtualCurrency(const std::string& itemName, const std::string& value,
                                       const std::string& virtualCurrencyName) {
    LogList(Name::kEarnVirtualCurrency, {{Name::kItemName, itemName},
                                         {Name::kValue, value},
                                         {Name::kVirtualCurrencyName, virtualCurrencyName}});
}

}  // namespace QelManager
