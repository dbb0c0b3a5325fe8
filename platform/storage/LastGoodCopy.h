#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A second copy of what a store holds, kept in a file of its own beside it, so a store that
// later fails its check (overwritten, cut short, its bytes flipped) can start again from what
// it last held instead of from nothing. Keys and values are kept byte for byte, whatever bytes
// they hold.
//
// The file has a fixed size and two places (slots) for a copy, each with its number and a
// checksum. A write fills the slot that does not hold the newest copy, in place, and waits for
// the disk; the read takes the newest whole one. So a write cut short anywhere (a crash, a
// power cut) leaves the copy before it, and once the file exists a write needs no new space on
// the disk: a disk that another program fills still takes each copy. Only a copy too large for
// its slots makes a new, larger file (written whole, then renamed over the old one), and a file
// of the first format (one copy, written whole each time) is read as before and replaced the
// same way at the first write.
class LastGoodCopy {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // The smallest slot a new file gets; larger copies get the next power of two that holds
    // them twice over.
    static constexpr std::size_t kMinSlotBytes = 64 * 1024;

    // Makes `entries` the newest copy in `file`. On failure the newest copy `file` held is
    // still there, and error says why.
    static bool Write(const std::filesystem::path& file, const Entries& entries,
                      std::string& error);
    // The newest whole copy in `file`, or nullopt, with error saying why, when it is missing or
    // holds none.
    static std::optional<Entries> Read(const std::filesystem::path& file, std::string& error);
};
