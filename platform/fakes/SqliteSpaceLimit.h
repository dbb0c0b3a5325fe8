#pragma once

#include <cstdint>
#include <filesystem>

// For tests: while one lives, the SQLite files under `folder` (databases, their write-ahead
// logs and shared-memory files) share `bytes` of space, as on a small file system. A write that
// would go past it fails as on a full disk, and what a file gives back (a log cut short by a
// checkpoint, a deleted file) is free again. Files elsewhere are not counted. Databases opened
// while it lives keep working, without a limit, after it ends. One at a time; main thread only.
class SqliteSpaceLimit {
public:
    SqliteSpaceLimit(const std::filesystem::path& folder, std::int64_t bytes);
    ~SqliteSpaceLimit();
    SqliteSpaceLimit(const SqliteSpaceLimit&) = delete;
    SqliteSpaceLimit& operator=(const SqliteSpaceLimit&) = delete;

    // Bytes the counted files take now.
    std::int64_t used() const;
    // Changes the space, as when the player frees some (or another app takes it).
    void Resize(std::int64_t bytes);
};
