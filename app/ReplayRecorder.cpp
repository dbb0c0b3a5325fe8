/*
 * Streams a run to disk through one C file handle: the start bytes go out on creation, frames and
 * checks follow in call order, and the end closes the file. Every byte passes through Write, and
 * file_ doubles as the state: once it is null, after a failed write or after End, further calls
 * write nothing.
 */
#include "app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

std::unique_ptr<ReplayRecorder> ReplayRecorder::Create(const std::filesystem::path& file,
                                                       const ReplayStart& start,
                                                       std::string& error) {
    std::FILE* opened = std::fopen(file.c_str(), "wb");
    if (!opened) {
        error = "cannot write the replay " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // From here the recorder owns the handle, so its destructor closes the file on the failure
    // return below.
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(opened, file, start));
    const std::string bytes = ReplayWriter::Start(start);
    recorder->Write(bytes.data(), bytes.size());
    // Write returns nothing; it reports failure by closing the file and nulling file_.
    if (!recorder->file_) {
        error = "cannot write the replay " + file.string();
        return nullptr;
    }
    Log::Info("record: writing the run to " + file.string());
    return recorder;
}

ReplayRecorder::ReplayRecorder(std::FILE* file, const std::filesystem::path& path,
                               const ReplayStart& start)
    : file_(file), path_(path), writer_(start) {}

ReplayRecorder::~ReplayRecorder() {
    if (file_) std::fclose(file_);
}

void ReplayRecorder::Frame(const ReplayFrame& frame) {
    std::uint8_t bytes[ReplayWriter::kMaxFrameBytes];
    Write(bytes, writer_.Frame(frame, bytes));
    ++frames_;
}

void ReplayRecorder::Check(const WorldCheck& check) {
    std::uint8_t bytes[ReplayWriter::kMaxCheckBytes];
    Write(bytes, ReplayWriter::Check(check, bytes));
}

void ReplayRecorder::End(const ReplayEnd& end) {
    const std::string bytes = ReplayWriter::End(end);
    Write(bytes.data(), bytes.size());
    if (!file_) return;
    const bool closed = std::fclose(file_) == 0;
    // fclose gives up the handle even when it fails, so it is nulled either way or the destructor
    // would close it twice.
    file_ = nullptr;
    if (!closed) {
        Log::Error("record: could not finish the replay " + path_.string() + ": " +
                   std::strerror(errno));
        return;
    }
    Log::Info("record: the run's " + std::to_string(frames_) + " frames are in " + path_.string());
}

void ReplayRecorder::Write(const void* bytes, std::size_t size) {
    if (!file_) return;
    if (std::fwrite(bytes, 1, size, file_) == size && std::fflush(file_) == 0) return;
    // Frame counts only after writing: if the fourth frame fails, frames_ is still 3.
    Log::Error("record: could not write the replay " + path_.string() + " (" +
               std::strerror(errno) + "); it stops after frame " + std::to_string(frames_));
    std::fclose(file_);
    file_ = nullptr;
}
