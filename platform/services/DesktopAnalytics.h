#pragma once

#include <filesystem>
#include <string_view>

#include "platform/engine/BackgroundWorker.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Json.h"
#include "platform/storage/SqliteDatabase.h"

// Keeps the newest kEventsKept events in the table `events` of analytics.sqlite3 in the data
// folder, one row per event in the order reported: its time (UTC, ISO 8601 to the millisecond), its
// kind
// ("standard" or "custom"), its name and its parameters as a JSON object in the order given.
// Values reach the database only as bound parameters. The start-up check runs in the background
// (BackgroundWorker) and looks at whether the data folder can take the file.
class DesktopAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.sqlite3";
    static constexpr int kEventsKept = 10'000;

    // A file that cannot be opened drops every event with an error line.
    explicit DesktopAnalytics(const std::filesystem::path& dataFolder);
    ~DesktopAnalytics() override;  // waits for a check still running

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override;
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void CustomEvent(std::string_view name, const CustomEventData& data) override;
    void CheckAndFixDependenciesAsync(DependencyCheckDone done) override;
    void ObtainDefaultInstance() override {}

    // What the check finds for a data folder.
    static DependencyStatus Check(const std::filesystem::path& dataFolder);

private:
    void Record(std::string_view kind, std::string_view name, const Json& parameters);

    std::filesystem::path folder_;
    SqliteDatabase database_;
    BackgroundWorker check_;
};
