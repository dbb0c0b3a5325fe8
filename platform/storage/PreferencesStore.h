#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/LastGoodCopy.h"
#include "platform/storage/SqliteDatabase.h"

// The persistent string key-value store: one SQLite file, prefs.sqlite3, in the data folder.
// Every SetString is one committed transaction, so a crash never leaves half a value, and a
// write that fails leaves the previous value in place. After a committed change the whole store
// is also written to prefs.last-good (LastGoodCopy.h), apart from the database: a store that
// later fails its check starts again from that copy instead of from nothing. The copy is
// written at most once every kLastGoodInterval (each copy waits for the disk, which a save of
// the store alone does not) and at Close, so it is never more than that behind; it is written
// on the store's own thread, as the checkpoints are, so no save waits for the disk. A store that
// could not be opened is "closed": reads find nothing and writes fail with an error line. A store
// that could only be opened read-only says so once when it opens; its writes then fail without a
// line each. Main thread only.
class PreferencesStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kLastGoodFileName = "prefs.last-good";
    static constexpr std::chrono::seconds kLastGoodInterval{1};

    PreferencesStore() = default;
    // Waits for a copy still being written; Close writes what is pending first.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Opens (creating when missing) `folder`/prefs.sqlite3, closing whatever was open before.
    // False, with an error line, leaves the store closed. A file that is not a database is
    // moved aside to prefs.sqlite3.corrupt-<n> and a fresh store is started in its place,
    // holding what the last good copy holds (one line says which it was).
    bool Open(const std::filesystem::path& folder);
    // Writes the last good copy first when a change is not in it yet.
    void Close();
    bool IsOpen() const { return database_.IsOpen(); }
    bool IsReadOnly() const { return database_.IsReadOnly(); }

    bool HasKey(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    std::string GetString(std::string_view key, std::string fallback);
    bool SetString(std::string_view key, std::string_view value);
    // True when the key is absent afterwards, whether or not it was there.
    bool DeleteKey(std::string_view key);
    // Every key and its value, in key order; nullopt, with error saying why, when the store
    // cannot be read (or is closed).
    std::optional<LastGoodCopy::Entries> AllEntries(std::string& error);

    // Whoever could not save something says so here. The first time since the store opened,
    // TakeUnsavedNotice returns true, once, so the player is told once whatever fails how often.
    void NoteUnsaved();
    bool TakeUnsavedNotice();

    // The process-wide store the game reads and writes. Until OpenMain it is closed.
    static PreferencesStore& Main();
    static bool OpenMain(const std::filesystem::path& folder);
    static void CloseMain();

private:
    std::filesystem::path LastGoodFile() const;
    void RestoreLastGood();
    bool Restore(const LastGoodCopy::Entries& entries);
    void Changed();
    void KeepLastGood();
    void ReportBackgroundFailure();
    void ReportLastGoodFailure(const std::string& why);
    bool ReportNotOpen(std::string_view action, std::string_view key) const;
    bool ReportWriteFailure(std::string_view action, std::string_view key,
                            const SqliteStatement& statement) const;

    enum class UnsavedNotice { None, Due, Taken };

    SqliteDatabase database_;
    UnsavedNotice unsavedNotice_ = UnsavedNotice::None;
    // The last good copy could not be written once since the store opened; said once.
    bool lastGoodFailed_ = false;
    // A committed change is not in the last good copy yet.
    bool lastGoodPending_ = false;
    std::chrono::steady_clock::time_point lastGoodWritten_{};
    // Why the store's thread could not write the copy, until the main thread says so.
    std::mutex lastGoodMutex_;
    std::string lastGoodError_;
};
