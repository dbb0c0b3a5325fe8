#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

// Whole-file writes that no reader ever sees half done: the bytes go to a temporary file
// beside the target, are flushed to the disk and only then renamed over the target. A write
// cut short (a crash, a full disk, the game closed) leaves at most the temporary, which
// RemovePartialFiles clears on a later start.
class AtomicFile {
public:
    // Ends the temporary's name; '~' never appears in a name ContainedPath accepts, so no
    // file the game is told to keep can be taken for a leftover.
    static constexpr const char* kPartialSuffix = ".~partial";

    // Looks at the whole temporary, flushed, before it takes the target's name; false, with
    // error saying why, refuses it.
    using Check = std::function<bool(const std::filesystem::path& temporary, std::string& error)>;

    // Creates or replaces `file`. On failure `file` is as it was, and error says why.
    static bool Write(const std::filesystem::path& file, std::span<const std::byte> bytes,
                      std::string& error);
    // The same, once `accept` has taken the temporary; a refused one is deleted.
    static bool Write(const std::filesystem::path& file, std::span<const std::byte> bytes,
                      std::string& error, const Check& accept);
    // Deletes every leftover temporary under `folder` (links are not followed, `folder`
    // itself included) and returns how many there were.
    static int RemovePartialFiles(const std::filesystem::path& folder);
};
