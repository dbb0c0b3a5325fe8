/*
 * Keeps string values by key in one SQLite table, with a copy of them all in a file beside it,
 * from which a database that started fresh is refilled. A successful set or delete ends in
 * Changed, which marks that copy as due and rewrites it once enough time has passed; Close writes
 * one still due. The entries are read on the calling thread and written by a background task,
 * whose error comes back through lastGoodError_ under lastGoodMutex_ and is logged at a later
 * change or at Close.
 */
#include "platform/storage/PreferencesStore.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value TEXT NOT NULL"
    ") WITHOUT ROWID";

constexpr std::string_view kSelectValue = "SELECT value FROM preferences WHERE key = ?1";
constexpr std::string_view kUpsertValue =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDeleteKey = "DELETE FROM preferences WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, value FROM preferences ORDER BY key";
// IMMEDIATE asks for the write lock at once, so a database locked by another writer fails here,
// before any row is written.
constexpr std::string_view kBegin = "BEGIN IMMEDIATE";
constexpr std::string_view kCommit = "COMMIT";
constexpr std::string_view kRollback = "ROLLBACK";

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

// A background task holds `this` and may still set lastGoodError_, so the members must outlive it.
// A copy that is only pending is not written here; Close does that.
PreferencesStore::~PreferencesStore() {
    database_.WaitForBackground();
}

// Close runs before the fields are reset, since it may still write and report on the copy of the
// store open until now. A failed restore does not fail the opening: the result is still true.
bool PreferencesStore::Open(const std::filesystem::path& folder) {
    Close();
    lastGoodFailed_ = false;
    lastGoodWritten_ = {};
    unsavedNotice_ = UnsavedNotice::None;
    if (!database_.Open(folder / kFileName, kSchema)) return false;
    if (database_.StartedFresh()) RestoreLastGood();
    return true;
}

// The order matters: a due copy is queued first so the wait covers it, its failure is collected
// after the wait, and the database closes last because the copy's path comes from
// database_.File().
void PreferencesStore::Close() {
    if (lastGoodPending_ && IsOpen()) KeepLastGood();
    lastGoodPending_ = false;
    database_.WaitForBackground();
    ReportBackgroundFailure();
    database_.Close();
}

// Changes close together share one copy. With an interval of ten seconds, say, and a copy made at
// 0 s, a change at 4 s only sets the pending flag, and one at 12 s writes a copy holding both.
void PreferencesStore::Changed() {
    ReportBackgroundFailure();
    lastGoodPending_ = true;
    if (std::chrono::steady_clock::now() - lastGoodWritten_ >= kLastGoodInterval) KeepLastGood();
}

std::filesystem::path PreferencesStore::LastGoodFile() const {
    return database_.File().parent_path() / kLastGoodFileName;
}

void PreferencesStore::RestoreLastGood() {
    std::string why;
    const std::optional<LastGoodCopy::Entries> entries = LastGoodCopy::Read(LastGoodFile(), why);
    if (!entries) {
        Log::Error("preferences store: no last good copy to start from (" +
                   LastGoodFile().string() + ": " + why + "); the fresh store starts empty");
        return;
    }
    if (!Restore(*entries)) return;
    Log::Info("preferences store: started from the last good copy " + LastGoodFile().string() +
              " (" + std::to_string(entries->size()) + " values)");
}

// All the copy or nothing of it, in one transaction.
bool PreferencesStore::Restore(const LastGoodCopy::Entries& entries) {
    SqliteStatement begin = database_.Prepare(kBegin);
    bool ok = begin.Step() == SqliteStatement::Result::Done;
    std::string why = begin.ErrorMessage();
    // Writes to the table without calling Changed, so restoring does not mark a new copy as due.
    // Should a key appear twice, the later value wins.
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
        SqliteStatement upsert = database_.Prepare(kUpsertValue);
        upsert.Bind(1, it->first);
        upsert.Bind(2, it->second);
        ok = database_.Write(upsert) == SqliteStatement::Result::Done;
        if (!ok) why = upsert.ErrorMessage();
    }
    if (ok) {
        SqliteStatement commit = database_.Prepare(kCommit);
        ok = database_.Write(commit) == SqliteStatement::Result::Done;
        if (!ok) why = commit.ErrorMessage();
    }
    if (ok) return true;
    // Also reached when BEGIN itself failed; there is then no transaction to end, and the result
    // is ignored.
    database_.Prepare(kRollback).Step();
    Log::Error("preferences store: could not start from the last good copy " +
               LastGoodFile().string() + " (" + why + "); the fresh store starts empty");
    return false;
}

// An empty list means an open store with no values; nullopt means the read failed, and rows read
// before the failure are dropped.
std::optional<LastGoodCopy::Entries> PreferencesStore::AllEntries(std::string& error) {
    if (!IsOpen()) {
        error = "the store is not open";
        return std::nullopt;
    }
    LastGoodCopy::Entries entries;
    SqliteStatement all = database_.Prepare(kSelectAll);
    SqliteStatement::Result result;
    while ((result = all.Step()) == SqliteStatement::Result::Row) {
        entries.emplace_back(all.Text(0), all.Text(1));
    }
    if (result == SqliteStatement::Result::Done) return entries;
    error = all.ErrorMessage();
    return std::nullopt;
}

// The values are read here, between two saves; the copy is written on the store's own thread,
// so the save that asked for it does not wait for the disk.
void PreferencesStore::KeepLastGood() {
    auto entries = std::make_shared<LastGoodCopy::Entries>();
    SqliteStatement all = database_.Prepare(kSelectAll);
    SqliteStatement::Result result;
    while ((result = all.Step()) == SqliteStatement::Result::Row) {
        entries->emplace_back(all.Text(0), all.Text(1));
    }
    // Both are set before the result is checked, so a failed read is not tried again at the very
    // next change.
    lastGoodPending_ = false;
    lastGoodWritten_ = std::chrono::steady_clock::now();
    if (result != SqliteStatement::Result::Done) {
        ReportLastGoodFailure(all.ErrorMessage());
        return;
    }
    database_.InBackground([this, file = LastGoodFile(), entries] {
        std::string why;
        if (LastGoodCopy::Write(file, *entries, why)) return;
        const std::lock_guard lock(lastGoodMutex_);
        lastGoodError_ = why;
    });
}

// What the store's thread found, said here on the main thread, where the log is written.
void PreferencesStore::ReportBackgroundFailure() {
    std::string why;
    {
        const std::lock_guard lock(lastGoodMutex_);
        // Taken out under the lock and logged after it, so the background task does not wait for
        // the log. If several tasks failed since the last call, the latest error is the one left.
        why = std::move(lastGoodError_);
        lastGoodError_.clear();
    }
    if (!why.empty()) ReportLastGoodFailure(why);
}

void PreferencesStore::ReportLastGoodFailure(const std::string& why) {
    if (lastGoodFailed_) return;
    lastGoodFailed_ = true;
    Log::Error("preferences store: could not keep the last good copy " + LastGoodFile().string() +
               " (" + why + "); the store itself holds every save");
}

// A stored empty string counts as present; a closed store or a failed read gives false.
bool PreferencesStore::HasKey(std::string_view key) {
    return GetString(key).has_value();
}

std::optional<std::string> PreferencesStore::GetString(std::string_view key) {
    if (!IsOpen()) return std::nullopt;
    SqliteStatement select = database_.Prepare(kSelectValue);
    select.Bind(1, key);
    switch (select.Step()) {
        case SqliteStatement::Result::Row:
            return std::string(select.Text(0));
        case SqliteStatement::Result::Done:
            return std::nullopt;
        case SqliteStatement::Result::Failed:
            break;
    }
    Log::Error("preferences store: could not read " + Quoted(key) + ": " + select.ErrorMessage());
    return std::nullopt;
}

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
    if (database_.Write(upsert) != SqliteStatement::Result::Done) {
        return ReportWriteFailure("write", key, upsert);
    }
    Changed();
    return true;
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) return ReportNotOpen("delete", key);
    if (IsReadOnly()) return false;
    SqliteStatement remove = database_.Prepare(kDeleteKey);
    remove.Bind(1, key);
    if (database_.Write(remove) != SqliteStatement::Result::Done) {
        return ReportWriteFailure("delete", key, remove);
    }
    // Deleting a key that is not there also gets here: the statement is done without touching a
    // row, and the result is true.
    Changed();
    return true;
}

// The notice goes from None to Due to Taken, so it is handed out once; calls after that change
// nothing until Open resets it.
void PreferencesStore::NoteUnsaved() {
    if (unsavedNotice_ == UnsavedNotice::None) unsavedNotice_ = UnsavedNotice::Due;
}

bool PreferencesStore::TakeUnsavedNotice() {
    if (unsavedNotice_ != UnsavedNotice::Due) return false;
    unsavedNotice_ = UnsavedNotice::Taken;
    return true;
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

// The result is always false, so a caller can log and fail in one return statement.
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
