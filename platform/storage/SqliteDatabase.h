#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/BackgroundWorker.h"
#include "platform/storage/SqliteStatement.h"

struct sqlite3;
struct sqlite3_stmt;

// One SQLite database file in WAL mode (a rollback journal in the browser). Once it is open, a
// commit needs no new space on the disk: the file claims its space in steps, and the
// write-ahead log claims its own when the file opens and keeps it until it closes, never cut
// short, so a disk that another program fills keeps taking each commit. A file that is not a
// database is moved aside (never deleted) and a fresh one takes its place; a file that cannot be
// opened for writing (no permission, a full disk) is opened read-only, so what it holds, its
// write-ahead log included, can still be read while every write fails. Main thread only; the
// log is folded back into the file on a thread of the database's own (BackgroundWorker), with a
// connection of its own, so a commit on the main thread only appends to the log.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens `file`, creating it and its folder when missing, and runs `schema`, which is fixed
    // SQL that may run again on every open. Returns false, with an error line, when the file
    // cannot be used at all; the database then stays closed.
    bool Open(const std::filesystem::path& file, std::string_view schema);
    void Close();

    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return readOnly_; }
    // The file that was there failed its check at the last Open and was moved aside: this is a
    // fresh database in its place.
    bool StartedFresh() const { return startedFresh_; }
    const std::filesystem::path& File() const { return file_; }

    // `sql` is fixed text; values go through the statement's Bind. Each text is prepared once
    // per connection and reused, so only one use of the same text may be alive at a time, and
    // no use may outlive Close.
    SqliteStatement Prepare(std::string_view sql);

    // Runs a statement that changes the file. When it fails for lack of space (the log has
    // outgrown the space it claimed), the whole log is folded into the file and the statement
    // runs once more, writing the log from its start, in the space it has. Each commit is
    // reported to the data folder's write-back (WriteBack.h).
    SqliteStatement::Result Write(SqliteStatement& statement);

    // Runs `job` on the store's own thread, after the jobs before it (BackgroundWorker): for work
    // that waits for the disk and must not hold up a frame. It must not touch this database.
    void InBackground(std::function<void()> job);
    // Returns once every job given before, checkpoints included, has run.
    void WaitForBackground();

private:
    enum class Outcome { Ok, Corrupt, ReadOnly, Failed };

    Outcome ConnectReadWrite(std::string_view schema);
    Outcome ConnectReadOnly();
    bool ConnectReadOnlyCopy();
    void RemoveReadOnlyCopy();
    Outcome Connect(const std::filesystem::path& file, int flags, std::string_view uriQuery);
    Outcome Configure(std::string_view schema);
    Outcome CheckIntegrity();
    Outcome Execute(const std::string& sql);
    Outcome Classify(int code);
    bool MoveAside();
    void Disconnect();
    bool RestartLog();
    static int Committed(void* self, sqlite3* db, const char* name, int logPages);
    void CheckpointInBackground();
    void FoldLog(sqlite3* checkpointer);
    void CloseCheckpointer();
    void ClaimFileSpace();
    void ClaimLogSpace();

    sqlite3* db_ = nullptr;
    // The checkpoints' connection: made and used on the worker's thread, closed once the
    // worker has stopped.
    sqlite3* checkpointer_ = nullptr;
    std::atomic<bool> checkpointQueued_{false};
    // When the last commit was made, in steady-clock ticks.
    std::atomic<std::int64_t> lastCommit_{0};
    // The log's length in pages when a checkpoint was last asked for.
    int checkpointAskedAt_ = 0;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
    std::filesystem::path file_;
    std::string lastError_;
    // Where a read-only file was copied with its write-ahead log so the log can be read.
    std::filesystem::path readOnlyCopy_;
    bool readOnly_ = false;
    bool startedFresh_ = false;
    // Last, so it ends (running what it was given) before anything its jobs use.
    BackgroundWorker worker_;
};
