#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/replay/ReplayWriter.h"

// Writes a run to a replay file as it goes (--record): the start, then every frame and check,
// each handed to the system at once, so a run that crashes or is killed leaves every frame
// before it; the end once the run is over. A write that fails (a full disk) stops the recording
// with one line; the run plays on.
class ReplayRecorder {
public:
    // Null, with error saying why, when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> Create(const std::filesystem::path& file,
                                                  const ReplayStart& start, std::string& error);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Frame(const ReplayFrame& frame);
    void Check(const WorldCheck& check);
    void End(const ReplayEnd& end);

private:
    ReplayRecorder(std::FILE* file, const std::filesystem::path& path, const ReplayStart& start);
    void Write(const void* bytes, std::size_t size);

    std::FILE* file_;
    std::filesystem::path path_;
    ReplayWriter writer_;
    std::uint64_t frames_ = 0;
};
