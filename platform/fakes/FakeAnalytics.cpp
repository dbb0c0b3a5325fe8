/*
 * Stores each logged event with the form it came in, and holds the dependency check's callback
 * until CompleteDependencyCheck runs it.
 */
#include "platform/fakes/FakeAnalytics.h"

#include <thread>

void FakeAnalytics::LogEvent(std::string_view name) {
    events_.push_back({Form::NoParameter, std::string(name), {}});
}

void FakeAnalytics::LogEvent(std::string_view name, std::string_view parameter,
                             std::string_view value) {
    events_.push_back(
        {Form::OneParameter, std::string(name), {{std::string(parameter), std::string(value)}}});
}

void FakeAnalytics::LogEvent(std::string_view name,
                             const std::vector<AnalyticsParameter>& parameters) {
    events_.push_back({Form::List, std::string(name), parameters});
}

void FakeAnalytics::CustomEvent(std::string_view name, const CustomEventData& data) {
    Event event{Form::Custom, std::string(name), {}};
    for (const auto& [key, value] : data) event.parameters.push_back({key, std::to_string(value)});
    events_.push_back(std::move(event));
}

void FakeAnalytics::CheckAndFixDependenciesAsync(DependencyCheckDone done) {
    // A second request before completion replaces the first callback.
    pendingCheck_ = std::move(done);
}

std::vector<std::string> FakeAnalytics::Names(Form form) const {
    std::vector<std::string> names;
    for (const Event& event : events_) {
        if (event.form == form) names.push_back(event.name);
    }
    return names;
}

void FakeAnalytics::CompleteDependencyCheck(DependencyStatus status) {
    // Taken out before the call, so CheckPending is already false inside the callback, and a new
    // check requested there waits for the next completion.
    DependencyCheckDone done = std::move(pendingCheck_);
    pendingCheck_ = nullptr;
    // The join keeps the captured reference to `done` valid; with nothing pending, no thread
    // starts.
    if (done) std::thread([&done, status] { done(status); }).join();
}
