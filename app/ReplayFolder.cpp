/*
 * Makes a folder ready for a replay. Prepare first asks whether the folder may be used, clears it
 * if an earlier replay marked it, writes the mark and then fills the store with the recorded
 * entries. Each step that fails ends the work with a message in error.
 */
#include "app/ReplayFolder.h"

#include <fstream>
#include <system_error>

#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PreferencesStore.h"

namespace ReplayFolder {

namespace {

bool IsLock(const std::filesystem::path& entry) {
    return entry.filename() == DataFolderLock::kFileName;
}

// Whether the folder holds nothing of its own (the lock this copy holds aside), or was marked.
bool MayUse(const std::filesystem::path& folder, bool& marked) {
    // Also tells Prepare whether there is anything to clear: an accepted folder without the mark
    // holds at most the lock.
    marked = std::filesystem::exists(folder / kMarkFile);
    if (marked) return true;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (!IsLock(entry.path())) return false;
    }
    // A folder that cannot be listed gives a loop with no rounds, which would look empty; the
    // error code makes the answer no.
    return !failed;
}

bool ClearEarlierReplay(const std::filesystem::path& folder, std::string& error) {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        // The lock belongs to the running copy and must outlast the clearing. The old mark is not
        // spared, so Prepare writes it anew.
        if (IsLock(entry.path())) continue;
        std::filesystem::remove_all(entry.path(), failed);
        if (failed) break;
    }
    if (!failed) return true;
    error =
        "cannot clear what an earlier replay left in " + folder.string() + ": " + failed.message();
    return false;
}

bool WriteStore(const std::filesystem::path& folder, const StoredEntries& stored,
                std::string& error) {
    PreferencesStore store;
    bool written = store.Open(folder);
    // Stops at the first entry that fails, yet the store is still closed below.
    for (auto it = stored.begin(); written && it != stored.end(); ++it) {
        written = store.SetString(it->first, it->second);
    }
    store.Close();
    if (!written) error = "cannot write the recorded record into " + folder.string();
    return written;
}

}  // namespace

bool Prepare(const std::filesystem::path& folder, const StoredEntries& stored, std::string& error) {
    bool marked = false;
    if (!MayUse(folder, marked)) {
        error = "the data folder " + folder.string() +
                " holds files of its own; a replay plays in a new or empty folder (or one an "
                "earlier replay played in), never over a player's progress";
        return false;
    }
    if (marked && !ClearEarlierReplay(folder, error)) return false;
    // Written before the store, so a folder left half filled by a failed write is still known as a
    // replay's next time.
    std::ofstream(folder / kMarkFile) << "A replay played in this folder: the next may clear it.\n";
    return WriteStore(folder, stored, error);
}

}  // namespace ReplayFolder
