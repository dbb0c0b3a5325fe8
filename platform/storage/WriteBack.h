#pragma once

#include <functional>
#include <string>

#include "platform/engine/Log.h"

// Keeps the lasting copy of the data folder up to date where the folder itself does not last
// (the browser, whose files live in memory and are copied to IndexedDB). Every committed save
// asks for a write-back of the whole folder, and write-backs run one at a time: a commit made
// while one runs queues exactly one more, started when the running one ends, and further
// commits ride along with that queued one. So once the write-backs are idle, the lasting copy
// holds every commit, and a reload loses nothing committed before the last write-back that
// finished had begun.
//
// A write-back that fails (the browser's storage full or refused) leaves the game playing on;
// the log and the player are told once that progress will not be kept, and later commits
// still try, since space may come back. On the desktop no write-back is installed and
// AfterCommit does nothing. Main thread only.
class WriteBack {
public:
    // Called once when a write-back has ended: an empty error means it is kept.
    using Done = std::function<void(const std::string& error)>;
    // Starts one write-back of the whole folder; it may call `done` before it returns.
    using Sync = std::function<void(Done done)>;
    // Shows the player one sentence.
    using Notice = std::function<void(const std::string& text)>;

    static constexpr const char* kNotKeptNotice =
        "Penyimpanan browser penuh atau ditolak: kemajuanmu tidak akan disimpan.";

    // `sync` and `notice` are called only while this lives; whoever installs it keeps it
    // alive until the write-back it started has ended.
    WriteBack(Sync sync, Notice notice);
    WriteBack(const WriteBack&) = delete;
    WriteBack& operator=(const WriteBack&) = delete;

    // A save was committed to a file of the folder.
    void Committed();
    // This run will never write the lasting copy (it could not be read, or another copy of
    // the game owns it): says so once, in the log as `logLine` at `level` and to the player
    // as `notice`; commits start nothing from now on.
    void Disable(LogLevel level, const std::string& logLine, const std::string& notice);

    bool Running() const { return running_; }
    bool Queued() const { return queued_; }

    // The write-back the stores report their commits to; nullptr for none.
    static void Install(WriteBack* writeBack);
    // What a store calls after each commit.
    static void AfterCommit();

private:
    void Start();
    void Ended(const std::string& error);
    void SayOnce(LogLevel level, const std::string& logLine, const std::string& notice);

    Sync sync_;
    Notice notice_;
    bool running_ = false;
    bool queued_ = false;
    bool disabled_ = false;
    bool said_ = false;
};
