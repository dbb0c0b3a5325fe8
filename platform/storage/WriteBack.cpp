/*
 * Turns commits into write-backs that never overlap: a commit starts one or, while one runs, sets
 * a flag, and the end of the running one starts the next if that flag is set. Stores reach the
 * installed object through a static pointer.
 */
#include "platform/storage/WriteBack.h"

#include <utility>

namespace {

WriteBack*& Installed() {
    static WriteBack* writeBack = nullptr;
    return writeBack;
}

}  // namespace

WriteBack::WriteBack(Sync sync, Notice notice)
    : sync_(std::move(sync)), notice_(std::move(notice)) {}

void WriteBack::Committed() {
    if (disabled_) return;
    if (running_) {
        queued_ = true;
        return;
    }
    Start();
}

void WriteBack::Start() {
    // Set before the call because sync_ may end the write-back before it returns; set afterwards,
    // the flag would stay true and later commits would only queue.
    running_ = true;
    sync_([this](const std::string& error) { Ended(error); });
}

void WriteBack::Ended(const std::string& error) {
    running_ = false;
    if (!error.empty()) {
        SayOnce(LogLevel::Error,
                "storage: the browser did not keep the saved data (" + error +
                    "); progress will not be kept",
                kNotKeptNotice);
    }
    if (queued_ && !disabled_) {
        queued_ = false;
        Start();
    }
}

// A write-back already running is not stopped; its end finds nothing queued.
void WriteBack::Disable(LogLevel level, const std::string& logLine, const std::string& notice) {
    disabled_ = true;
    queued_ = false;
    SayOnce(level, logLine, notice);
}

// The player hears one such sentence a run, whatever goes wrong how often.
void WriteBack::SayOnce(LogLevel level, const std::string& logLine, const std::string& notice) {
    if (said_) return;
    said_ = true;
    if (level == LogLevel::Error) {
        Log::Error(logLine);
    } else {
        Log::Info(logLine);
    }
    if (notice_) notice_(notice);
}

void WriteBack::Install(WriteBack* writeBack) {
    Installed() = writeBack;
}

void WriteBack::AfterCommit() {
    if (WriteBack* writeBack = Installed()) writeBack->Committed();
}
