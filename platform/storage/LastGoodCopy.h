#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A second copy of what a store holds, kept in a file of its own beside it, so a store that
// later fails its check (overwritten, cut short, its bytes flipped) can start again from what
// it last held instead of from nothing. The file is written whole (AtomicFile), so it is
// always one complete copy. Keys and values are kept byte for byte, whatever bytes they hold.
class LastGoodCopy {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // Replaces `file` with `entries`. On failure `file` is as it was, and error says why.
    static bool Write(const std::filesystem::path& file, const Entries& entries,
                      std::string& error);
    // The entries of `file`, or nullopt, with error saying why, when it is missing or is not a
    // whole copy.
    static std::optional<Entries> Read(const std::filesystem::path& file, std::string& error);
};
