/*
 * Stores each analytics event as one row of a local SQLite table. The LogEvent overloads and
 * CustomEvent differ only in how they build a JSON object and which kind they pass; all of them
 * end in Record, which stamps the time and writes the row. The start-up check runs apart from this
 * on a worker, using a copy of the folder path and not the database.
 */
#include "platform/services/DesktopAnalytics.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/engine/Log.h"

namespace {

// Only the newest kEventsKept events stay: a game played for months must not fill the disk
// with them. The trigger drops the oldest inside the insert's own transaction.
std::string Schema() {
    // With 10,000 kept, inserting id 10,001 deletes every id up to 1. IF NOT EXISTS leaves a
    // trigger already in the file as it is, so changing the limit here does not alter existing
    // files.
    return "CREATE TABLE IF NOT EXISTS events ("
           " id INTEGER PRIMARY KEY,"
           " recorded_at TEXT NOT NULL,"
           " kind TEXT NOT NULL,"
           " name TEXT NOT NULL,"
           " parameters TEXT NOT NULL);"
           "CREATE TRIGGER IF NOT EXISTS events_keep_newest AFTER INSERT ON events BEGIN"
           " DELETE FROM events WHERE id <= NEW.id - " +
           std::to_string(DesktopAnalytics::kEventsKept) +
           ";"
           "END";
}

constexpr std::string_view kInsertEvent =
    "INSERT INTO events (recorded_at, kind, name, parameters) VALUES (?1, ?2, ?3, ?4)";

std::string NowUtc() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same reading of the clock as the seconds, so the two parts cannot straddle a
    // second's change.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The zero-padded fields make
    // these texts sort in time order.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& dataFolder) : folder_(dataFolder) {
    database_.Open(dataFolder / kFileName, Schema());
}

// check_ is declared last and so destroyed first, while the other members still exist.
DesktopAnalytics::~DesktopAnalytics() = default;

void DesktopAnalytics::LogEvent(std::string_view name) {
    Record("standard", name, Json::object());
}

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameter,
                                std::string_view value) {
    Json parameters = Json::object();
    parameters[std::string(parameter)] = std::string(value);
    Record("standard", name, parameters);
}

void DesktopAnalytics::LogEvent(std::string_view name,
                                const std::vector<AnalyticsParameter>& parameters) {
    Json object = Json::object();
    // A name given twice keeps its last value, since the assignment overwrites the earlier one.
    for (const AnalyticsParameter& parameter : parameters) object[parameter.name] = parameter.value;
    Record("standard", name, object);
}

void DesktopAnalytics::CustomEvent(std::string_view name, const CustomEventData& data) {
    Json object = Json::object();
    for (const auto& [key, value] : data) object[key] = value;
    Record("custom", name, object);
}

void DesktopAnalytics::Record(std::string_view kind, std::string_view name,
                              const Json& parameters) {
    // Texts from outside (a catalogue's game name) may hold anything; the dump replaces bytes
    // that are not UTF-8 instead of throwing.
    const std::string json = parameters.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A file that could only be opened read-only said so once when it opened.
    if (database_.IsReadOnly()) return;
    // Bound texts are read at Step, so each must outlive it.
    const std::string time = NowUtc();
    SqliteStatement insert = database_.Prepare(kInsertEvent);
    insert.Bind(1, time);
    insert.Bind(2, kind);
    insert.Bind(3, name);
    insert.Bind(4, json);
    // A failed write loses this one event with an error line; the caller is not told.
    if (database_.Write(insert) != SqliteStatement::Result::Done) {
        Log::Error("analytics: could not record \"" + std::string(name) +
                   "\": " + insert.ErrorMessage());
    }
}

DependencyStatus DesktopAnalytics::Check(const std::filesystem::path& dataFolder) {
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a folder that cannot be
    // examined also counts as missing.
    if (!std::filesystem::is_directory(dataFolder, error))
        return DependencyStatus::UnavailableMissing;
    if (::access(dataFolder.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

void DesktopAnalytics::CheckAndFixDependenciesAsync(DependencyCheckDone done) {
    // The job owns its copies of the folder and the callback, so it needs neither this object's
    // members nor the caller's arguments. The callback runs on the worker's thread.
    check_.Post([folder = folder_, done = std::move(done)] {
        std::error_code ignored;
        // A failure here needs no handling of its own: if the folder still does not exist, Check
        // reports it as missing.
        std::filesystem::create_directories(folder, ignored);
        done(Check(folder));
    });
}
