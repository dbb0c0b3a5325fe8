#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/Analytics.h"

// The test analytics: keeps every event in order with the form it was logged in, and holds the
// start-up check until the test completes it, on a thread of its choosing.
class FakeAnalytics : public AnalyticsService {
public:
    enum class Form { NoParameter, OneParameter, List, Custom };

    struct Event {
        Form form;
        std::string name;
        std::vector<AnalyticsParameter> parameters;  // custom values as decimal text

        bool operator==(const Event&) const = default;
    };

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override;
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void CustomEvent(std::string_view name, const CustomEventData& data) override;
    void CheckAndFixDependenciesAsync(DependencyCheckDone done) override;
    void ObtainDefaultInstance() override { ++instancesObtained_; }

    const std::vector<Event>& Events() const { return events_; }
    // Names of the events of a form, in order.
    std::vector<std::string> Names(Form form) const;
    void Clear() { events_.clear(); }

    bool CheckPending() const { return static_cast<bool>(pendingCheck_); }
    // Runs the held completion on a new thread and waits for it.
    void CompleteDependencyCheck(DependencyStatus status);
    int InstancesObtained() const { return instancesObtained_; }

private:
    std::vector<Event> events_;
    DependencyCheckDone pendingCheck_;
    int instancesObtained_ = 0;
};
