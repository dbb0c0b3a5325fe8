#include "platform/storage/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/WriteBack.h"

namespace {

// Long enough to outlast another connection's commit, short enough not to freeze a frame
// noticeably when a second copy of the game holds the file. A held file is tried again every
// kBusyStep: SQLite's own wait sleeps a whole millisecond first, which a save that meets the
// checkpoint's commit (FoldLog) would wait out far longer than that commit takes.
constexpr std::chrono::milliseconds kBusyTimeout{1000};
constexpr std::chrono::microseconds kBusyStep{50};

int WaitForHeldFile(void*, int tries) {
    if (tries * kBusyStep >= kBusyTimeout) return 0;
    std::this_thread::sleep_for(kBusyStep);
    return 1;
}

// The file claims its space on the disk in steps of this size, the first while it opens. A
// checkpoint then copies the log's pages into space the file already has: on a disk the log
// has filled, a checkpoint that first had to grow the file could never give the log's space
// back.
constexpr int kFileSpaceStep = 64 * 1024;

// The write-ahead log is folded back into the file (a checkpoint) once it holds 32 pages
// (128 KiB), on the store's own thread (BackgroundWorker): a checkpoint waits for the disk twice,
// and a save on the frame's thread then only appends to the log. A log that a checkpoint cannot
// keep up with is folded at once, on the saving thread, when it reaches kCheckpointNowPages.
// While the store is open the log is never cut short: a log that gives its space back would
// have to win that space again at its next commit, and on a disk another program fills as it
// frees, it never could. Its space on the disk is claimed when the store opens (kLogSpace), so
// a commit writes only into space the log already has, however full the disk is meanwhile. The
// log goes when the store closes (folded into the file), so a log can never outlive the file it
// belongs to. The page cache stays at 128 KiB: the stores are small, and a cache that grows
// with its file would grow the heap over a long run.
//
// The browser's file system has no shared memory for the log's index, so there the file keeps
// a rollback journal instead, cut to nothing at each commit, under a lock held for the whole
// run (one copy of the game writes a data folder): a write-back, which copies the folder
// between two frames, then always finds whole commits and an empty journal.
constexpr const char* kPragmas[] = {
#ifdef __EMSCRIPTEN__
    "PRAGMA locking_mode = EXCLUSIVE",    "PRAGMA journal_mode = TRUNCATE",
    "PRAGMA journal_size_limit = 131072",
#else
    "PRAGMA journal_mode = WAL",     "PRAGMA journal_size_limit = -1",
    "PRAGMA wal_autocheckpoint = 0",
#endif
    "PRAGMA synchronous = NORMAL",        "PRAGMA cache_size = -128",
};

#ifndef __EMSCRIPTEN__
constexpr int kCheckpointPages = 32;
// Three quarters of the log's claimed space (kLogSpace): a worker held up by a busy machine
// must never let the log grow past the space it owns.
constexpr int kCheckpointNowPages = 96;
// How long the saves must have paused for the worker to start the log over (FoldLog).
constexpr std::chrono::milliseconds kQuietBeforeRestart{5};
// Room for the log between two checkpoints many times over (4,120 bytes a page with its frame
// header): a log that outgrows it takes more space where the disk has it, and on a full disk is
// folded and written again from its start (Write).
constexpr std::int64_t kLogSpace = 512 * 1024;
#endif

bool IsUriSafe(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

// Every file is opened through a URI, so no folder name can be mistaken for URI syntax.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (IsUriSafe(c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    if (!query.empty()) uri.append("?").append(query);
    return uri;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::filesystem::path FreeCorruptName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (!Exists(candidate)) return candidate;
    }
}

// A fresh folder of this process's own under the system's temporary folder, or empty.
std::filesystem::path MakePrivateFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return {};
    std::string pattern = (base / "tavoro-readonly-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

SqliteDatabase::~SqliteDatabase() {
    Close();
}

bool SqliteDatabase::Open(const std::filesystem::path& file, std::string_view schema) {
    Close();
    std::error_code error;
    file_ = std::filesystem::absolute(file, error);
    if (error) file_ = file;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
        Log::Error("could not create the folder of " + file_.string() + ": " + error.message());
        return false;
    }
    Outcome outcome = ConnectReadWrite(schema);
    if (outcome == Outcome::Corrupt) {
        if (!MoveAside()) {
            Close();
            return false;
        }
        startedFresh_ = true;
        outcome = ConnectReadWrite(schema);
    }
    // Whatever kept the file from opening for writing (permissions, a full disk, another copy
    // of the game holding it), what it already holds is still the player's.
    if (outcome != Outcome::Ok) outcome = ConnectReadOnly();
    if (outcome == Outcome::Ok) return true;
    Log::Error("could not open " + file_.string() + ": " + lastError_);
    Close();
    return false;
}

void SqliteDatabase::Close() {
    Disconnect();
    RemoveReadOnlyCopy();
    readOnly_ = false;
    startedFresh_ = false;
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    if (!db_) return SqliteStatement(nullptr, "the database is not open");
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                            SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(statement);
            return SqliteStatement(nullptr, sqlite3_errmsg(db_));
        }
        found = statements_.emplace(std::string(sql), statement).first;
    }
    return SqliteStatement(found->second, {});
}

SqliteStatement::Result SqliteDatabase::Write(SqliteStatement& statement) {
    SqliteStatement::Result result = statement.Step();
    if (result == SqliteStatement::Result::Failed && statement.FailedForSpace()) {
        // The failed statement holds its snapshot until it is rewound, and a checkpoint cannot
        // start the log over under a reader.
        statement.Rewind();
        // A checkpoint the worker is running keeps the log from starting over: let it end.
        worker_.Wait();
        if (RestartLog()) result = statement.Step();
    }
    // Outside a transaction of the caller's, a statement that ran is a commit.
    if (result == SqliteStatement::Result::Done && sqlite3_get_autocommit(db_) != 0) {
        WriteBack::AfterCommit();
    }
    return result;
}

// Best effort: on a disk already full the files simply keep the space they have.
void SqliteDatabase::ClaimFileSpace() {
    int step = kFileSpaceStep;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_CHUNK_SIZE, &step);
    sqlite3_int64 size = kFileSpaceStep;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_SIZE_HINT, &size);
#ifndef __EMSCRIPTEN__
    ClaimLogSpace();
#endif
}

#ifndef __EMSCRIPTEN__
// The space is claimed past the log's end without making the log longer, so SQLite reads the
// log as it is; a commit past the end then lands in blocks the log already owns.
void SqliteDatabase::ClaimLogSpace() {
    const std::filesystem::path log = WithSuffix(file_, "-wal");
    const int fd = ::open(log.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, kLogSpace);
    ::close(fd);
}
#endif

// Copies the whole log into the file and has the next commit write the log from its start
// again, into the space it already has: nothing is given back for another program to take.
bool SqliteDatabase::RestartLog() {
    return db_ && sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                            nullptr) == SQLITE_OK;
}

SqliteDatabase::Outcome SqliteDatabase::ConnectReadWrite(std::string_view schema) {
    const Outcome connected = Connect(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, {});
    if (connected != Outcome::Ok) return connected;
    // SQLite quietly opens a file it may not write read-only; treat that as the read-only case
    // at once rather than failing later on the first write.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        lastError_ = "the file is read-only";
        return Outcome::ReadOnly;
    }
    return Configure(schema);
}

// A read-only WAL database can be read in place only when its -shm file exists or can be made.
// When neither holds (a read-only folder, a full disk), the file and its -wal are copied to a
// private folder and read there, so nothing committed to the log is missed. Read as immutable,
// the last resort, the log is ignored and only what came before the last checkpoint shows.
SqliteDatabase::Outcome SqliteDatabase::ConnectReadOnly() {
    const std::string whyReadOnly = lastError_;
    const bool connected = (Connect(file_, SQLITE_OPEN_READONLY, {}) == Outcome::Ok &&
                            CheckIntegrity() == Outcome::Ok) ||
                           ConnectReadOnlyCopy() ||
                           (Connect(file_, SQLITE_OPEN_READONLY, "immutable=1") == Outcome::Ok &&
                            CheckIntegrity() == Outcome::Ok);
    if (!connected) {
        lastError_ = whyReadOnly + ", and reading it failed too: " + lastError_;
        return Outcome::Failed;
    }
    readOnly_ = true;
    Log::Error(file_.string() + " cannot be written (" + whyReadOnly +
               "); what it holds can be read, but changes will not be saved");
    return Outcome::Ok;
}

bool SqliteDatabase::ConnectReadOnlyCopy() {
    Disconnect();
    readOnlyCopy_ = MakePrivateFolder();
    if (readOnlyCopy_.empty()) return false;
    const std::filesystem::path copy = readOnlyCopy_ / file_.filename();
    std::error_code error;
    std::filesystem::copy_file(file_, copy, error);
    const std::filesystem::path log = WithSuffix(file_, "-wal");
    if (!error && Exists(log)) std::filesystem::copy_file(log, WithSuffix(copy, "-wal"), error);
    if (!error && Connect(copy, SQLITE_OPEN_READONLY, {}) == Outcome::Ok &&
        CheckIntegrity() == Outcome::Ok) {
        return true;
    }
    Disconnect();
    RemoveReadOnlyCopy();
    return false;
}

void SqliteDatabase::RemoveReadOnlyCopy() {
    if (readOnlyCopy_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(readOnlyCopy_, ignored);
    readOnlyCopy_.clear();
}

SqliteDatabase::Outcome SqliteDatabase::Connect(const std::filesystem::path& file, int flags,
                                                std::string_view uriQuery) {
    Disconnect();
    const int code =
        sqlite3_open_v2(FileUri(file, uriQuery).c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return Outcome::Failed;
    }
    sqlite3_busy_handler(db_, &WaitForHeldFile, nullptr);
    return Outcome::Ok;
}

SqliteDatabase::Outcome SqliteDatabase::Configure(std::string_view schema) {
    for (const char* pragma : kPragmas) {
        const Outcome outcome = Execute(pragma);
        if (outcome != Outcome::Ok) return outcome;
    }
    ClaimFileSpace();
    const Outcome integrity = CheckIntegrity();
    if (integrity != Outcome::Ok) return integrity;
#ifndef __EMSCRIPTEN__
    sqlite3_wal_hook(db_, &SqliteDatabase::Committed, this);
#endif
    return Execute(std::string(schema));
}

#ifndef __EMSCRIPTEN__
// A checkpoint is asked for each time the log has grown by kCheckpointPages since the last was
// asked for (or since it started over), not at every commit past them: checkpoints one after the
// other would only hold the log's locks against the saves.
int SqliteDatabase::Committed(void* self, sqlite3* db, const char* name, int logPages) {
    auto& database = *static_cast<SqliteDatabase*>(self);
    database.lastCommit_ = std::chrono::steady_clock::now().time_since_epoch().count();
    if (logPages < database.checkpointAskedAt_) database.checkpointAskedAt_ = 0;
    if (logPages >= kCheckpointNowPages) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (logPages - database.checkpointAskedAt_ >= kCheckpointPages) {
        database.checkpointAskedAt_ = logPages;
        database.CheckpointInBackground();
    }
    return SQLITE_OK;
}

// One checkpoint at a time; what is committed while it runs is folded by the next, which the
// first commit after it asks for. The
// checkpoint has a connection of its own, made and used on the worker's thread, so it never
// holds up the saving thread's connection. It never waits for the saves either: what a
// save is writing is left for the next checkpoint.
void SqliteDatabase::CheckpointInBackground() {
    if (checkpointQueued_.exchange(true)) return;
    worker_.Post([this, uri = FileUri(file_, {})] {
        // A connection learns that its file keeps a write-ahead log at its first read; until
        // then a checkpoint does nothing. It flushes as the saving connection does.
        if (!checkpointer_ &&
            (sqlite3_open_v2(uri.c_str(), &checkpointer_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr) != SQLITE_OK ||
             sqlite3_exec(checkpointer_, "PRAGMA synchronous = NORMAL; PRAGMA schema_version",
                          nullptr, nullptr, nullptr) != SQLITE_OK)) {
            sqlite3_close_v2(checkpointer_);
            checkpointer_ = nullptr;
        } else {
            FoldLog(checkpointer_);
        }
        checkpointQueued_ = false;
    });
}

// A log folded whole starts over at the next commit, which first waits for the disk to hold the
// log's new header. Between two saves that commit is made here, on the worker (a change of
// nothing: the file's user version written as it is), so the save that follows finds the log
// started already. While saves come thick and fast it is left to them: one of them would only
// wait for this commit to end.
void SqliteDatabase::FoldLog(sqlite3* checkpointer) {
    int logPages = 0;
    int folded = 0;
    if (sqlite3_wal_checkpoint_v2(checkpointer, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                  &folded) != SQLITE_OK ||
        logPages == 0 || folded != logPages ||
        std::chrono::steady_clock::now() - std::chrono::steady_clock::time_point(
                                               std::chrono::steady_clock::duration(lastCommit_)) <
            kQuietBeforeRestart) {
        return;
    }
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(checkpointer, "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK) {
        sqlite3_finalize(read);
        return;
    }
    const int version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : -1;
    sqlite3_finalize(read);
    if (version < 0) return;
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(version);
    sqlite3_exec(checkpointer, rewrite.c_str(), nullptr, nullptr, nullptr);
}
#endif

void SqliteDatabase::InBackground(std::function<void()> job) {
    worker_.Post(std::move(job));
}

void SqliteDatabase::WaitForBackground() {
    worker_.Wait();
}

// The checkpoint's connection closes first, so the saving connection is the file's last: its
// close folds the whole log into the file and removes it. The worker's thread ends with it.
void SqliteDatabase::CloseCheckpointer() {
    worker_.Stop();
    if (checkpointer_) sqlite3_close_v2(checkpointer_);
    checkpointer_ = nullptr;
}

// A file can carry a valid header over damaged pages; the quick check walks every page so the
// damage is found now, while the file can still be moved aside, rather than on some later read.
SqliteDatabase::Outcome SqliteDatabase::CheckIntegrity() {
    SqliteStatement check = Prepare("PRAGMA quick_check(1)");
    const SqliteStatement::Result result = check.Step();
    if (result == SqliteStatement::Result::Row && check.Text(0) == "ok") return Outcome::Ok;
    if (result == SqliteStatement::Result::Row) {
        lastError_ = std::string(check.Text(0));
        return Outcome::Corrupt;
    }
    lastError_ = check.ErrorMessage();
    return Classify(sqlite3_errcode(db_));
}

SqliteDatabase::Outcome SqliteDatabase::Execute(const std::string& sql) {
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return Outcome::Ok;
    lastError_ = sqlite3_errmsg(db_);
    return Classify(code);
}

SqliteDatabase::Outcome SqliteDatabase::Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::Corrupt;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return Outcome::ReadOnly;
        default:
            return Outcome::Failed;
    }
}

// The damaged file may still hold something worth rescuing by hand, so it is kept; its -wal
// and -shm go with it because a fresh database must never replay another file's log.
bool SqliteDatabase::MoveAside() {
    Disconnect();
    const std::filesystem::path target = FreeCorruptName(file_);
    for (const std::string_view suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file_, suffix);
        if (!suffix.empty() && !Exists(from)) continue;
        std::error_code error;
        std::filesystem::rename(from, WithSuffix(target, suffix), error);
        if (error) {
            Log::Error(file_.string() + " is not a usable database (" + lastError_ +
                       ") and could not be moved aside: " + error.message());
            return false;
        }
    }
    Log::Error(file_.string() + " is not a usable database (" + lastError_ + "); moved it to " +
               target.string() + " and started a fresh one");
    return true;
}

void SqliteDatabase::Disconnect() {
    CloseCheckpointer();
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}
