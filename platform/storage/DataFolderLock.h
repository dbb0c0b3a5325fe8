#pragma once

#include <filesystem>
#include <string>

// One copy of the game writes a data folder at a time: two copies on one folder would each
// save their own record over the other's, and the progress of one would be lost without a
// word. The lock is an advisory lock on the file tavoro.lock in the folder, taken at the start
// and held for as long as the process lives; the system releases it when the process ends in
// any way, so a copy that was killed never keeps the next one out.
//
// In the browser the file system has no such locks; there the page's own lock on its stored
// folder (PersistentFolder.h) keeps a second tab from saving, and Acquire always holds.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "tavoro.lock";

    enum class Outcome {
        Held,         // this process holds the folder
        InUse,        // another process holds it
        Unavailable,  // no lock could be taken (no lock file can be opened or made there)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder`, releasing any lock held before. For Unavailable, `error`
    // says why.
    Outcome Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();

private:
    int fd_ = -1;
};
