/*
 * Turns each preference read or write into one fixed SQL statement with its key and value bound as
 * parameters. Reads step the statement directly, while writes go through the database's Write,
 * which can free log space and step a second time. A failed statement is logged with its key and
 * reported as nullopt or false.
 */
#include "platform/storage/PreferencesStore.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace {

// The database runs this on every open, so it must also succeed when the table exists. Without a
// rowid, rows are stored under the key itself and a lookup is one search.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value TEXT NOT NULL"
    ") WITHOUT ROWID";

constexpr std::string_view kSelectValue = "SELECT value FROM preferences WHERE key = ?1";
// One statement covers insert and overwrite: with "volume" stored as 5, writing 7 conflicts on the
// key, and excluded.value is the 7 that replaces it.
constexpr std::string_view kUpsertValue =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDeleteKey = "DELETE FROM preferences WHERE key = ?1";

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

bool PreferencesStore::Open(const std::filesystem::path& folder) {
    return database_.Open(folder / kFileName, kSchema);
}

void PreferencesStore::Close() {
    database_.Close();
}

bool PreferencesStore::HasKey(std::string_view key) {
    return GetString(key).has_value();
}

std::optional<std::string> PreferencesStore::GetString(std::string_view key) {
    if (!IsOpen()) return std::nullopt;
    SqliteStatement select = database_.Prepare(kSelectValue);
    select.Bind(1, key);
    switch (select.Step()) {
        case SqliteStatement::Result::Row:
            // Copied before select goes out of scope, since its destructor resets the statement
            // that owns the text.
            return std::string(select.Text(0));
        case SqliteStatement::Result::Done:
            return std::nullopt;
        case SqliteStatement::Result::Failed:
            break;
    }
    Log::Error("preferences store: could not read " + Quoted(key) + ": " + select.ErrorMessage());
    return std::nullopt;
}

// A failed read yields the fallback just like a missing key, but a stored empty string is returned
// as it is.
std::string PreferencesStore::GetString(std::string_view key, std::string fallback) {
    std::optional<std::string> value = GetString(key);
    return value ? std::move(*value) : std::move(fallback);
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (!IsOpen()) return ReportNotOpen("write", key);
    if (IsReadOnly()) return false;
    SqliteStatement upsert = database_.Prepare(kUpsertValue);
    upsert.Bind(1, key);
    upsert.Bind(2, value);
    // Write may step twice, so key and value must stay alive until it returns; the bindings only
    // point at them.
    if (database_.Write(upsert) == SqliteStatement::Result::Done) return true;
    return ReportWriteFailure("write", key, upsert);
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) return ReportNotOpen("delete", key);
    if (IsReadOnly()) return false;
    SqliteStatement remove = database_.Prepare(kDeleteKey);
    remove.Bind(1, key);
    if (database_.Write(remove) == SqliteStatement::Result::Done) return true;
    return ReportWriteFailure("delete", key, remove);
}

PreferencesStore& PreferencesStore::Main() {
    static PreferencesStore store;
    return store;
}

bool PreferencesStore::OpenMain(const std::filesystem::path& folder) {
    return Main().Open(folder);
}

void PreferencesStore::CloseMain() {
    Main().Close();
}

bool PreferencesStore::ReportNotOpen(std::string_view action, std::string_view key) const {
    Log::Error("preferences store is not open; could not " + std::string(action) + " " +
               Quoted(key));
    return false;
}

bool PreferencesStore::ReportWriteFailure(std::string_view action, std::string_view key,
                                          const SqliteStatement& statement) const {
    Log::Error("preferences store: could not " + std::string(action) + " " + Quoted(key) + " in " +
               database_.File().string() + " (" + statement.ErrorMessage() +
               "); the previous value is kept");
    return false;
}
