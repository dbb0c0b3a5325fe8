// The replay reader on any bytes: it refuses what it cannot play in one line, never reads past
// what it was given, and what it accepts it steps through to the end and writes again to the
// same frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/replay/ReplayReader.h"
#include "platform/replay/ReplayWriter.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<ReplayReader> reader =
        ReplayReader::Read(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!reader) {
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    std::string again = ReplayWriter::Start(reader->start());
    ReplayWriter writer(reader->start());
    std::uint8_t item[ReplayWriter::kMaxCheckBytes];
    std::uint64_t frames = 0;
    for (ReplayReader::Item next = reader->Next(); next != ReplayReader::Item::Over;
         next = reader->Next()) {
        if (next == ReplayReader::Item::Frame) {
            again.append(reinterpret_cast<const char*>(item), writer.Frame(reader->frame(), item));
            ++frames;
        } else if (next == ReplayReader::Item::Check) {
            again.append(reinterpret_cast<const char*>(item),
                         ReplayWriter::Check(reader->check(), item));
        } else {
            again += ReplayWriter::End(*reader->end());
        }
    }
    Require(frames == reader->frameCount());
    std::optional<ReplayReader> reread = ReplayReader::Read(again, error);
    Require(reread && reread->frameCount() == frames && reread->end() == reader->end());
    return 0;
}
