/*
 * Puts a VFS of its own in front of SQLite's default one and passes calls on to it, refusing those
 * that would make the counted files take more than one shared byte budget. SQLite reaches the
 * functions through two tables: LimitedVfs for opening, deleting and the like, kLimitedMethods for
 * work on an open file. The budget is a single Space for the whole process, read and changed under
 * SpaceMutex. The SqliteSpaceLimit object holds no state itself; it only sets up, resizes and
 * switches off that Space.
 */
#include "platform/fakes/SqliteSpaceLimit.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

// The space shared by the counted files, by full path; a negative limit counts nothing.
struct Space {
    // Ends in '/', so with "/tmp/db/" a file in "/tmp/db2" does not pass the prefix test in
    // Counts.
    std::string folder;
    std::int64_t limit = -1;
    // An entry stays when its file is closed, since the bytes are still on disk; truncating lowers
    // it and deleting removes it.
    std::map<std::string, std::int64_t> sizes;

    bool Counts(const std::string& path) const {
        return limit >= 0 && path.compare(0, folder.size(), folder) == 0;
    }
    std::int64_t Used() const {
        std::int64_t used = 0;
        for (const auto& [path, size] : sizes) used += size;
        return used;
    }
    // Whether `path` may grow to `end` bytes; grows its count when it may.
    bool Grow(const std::string& path, std::int64_t end) {
        if (!Counts(path)) return true;
        std::int64_t& size = sizes[path];
        // A write inside the counted length needs no new space, so it passes even when Resize has
        // put the limit below what is used.
        if (end <= size) return true;
        // With a limit of 100, 60 bytes in other files and 20 in this one, growing to 40 gives 80
        // + 20 = 100 and passes; growing to 41 gives 101 and is refused, leaving the count at 20.
        if (Used() + (end - size) > limit) return false;
        size = end;
        return true;
    }
};

Space& TheSpace() {
    static Space space;
    return space;
}

// The store's checkpoints run on a thread of their own, through the same files.
std::mutex& SpaceMutex() {
    static std::mutex mutex;
    return mutex;
}

using SpaceLock = std::lock_guard<std::mutex>;

sqlite3_vfs* RealVfs() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// Each file of the limited file system: our header, then the real file as SQLite's own file
// system lays it out.
struct LimitedFile {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file*, and the casts
    // here need both to have the same address.
    sqlite3_file base;
    std::string* path;   // null for a file SQLite opened without a name
    sqlite3_int64 step;  // the file's chunk size: it claims space in steps of this, 0 for none
};

// The real file starts right behind our header, in the room that szOsFile reserves in LimitedVfs.
sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(LimitedFile));
}

const std::string* PathOf(sqlite3_file* file) {
    return reinterpret_cast<LimitedFile*>(file)->path;
}

// The size SQLite's own file system gives a file asked to be `size` long.
sqlite3_int64 InSteps(sqlite3_file* file, sqlite3_int64 size) {
    const sqlite3_int64 step = reinterpret_cast<LimitedFile*>(file)->step;
    // Rounds up to whole steps: with a step of 4096, 5000 becomes 9095 / 4096 * 4096 = 8192, while
    // 8192 stays as it is.
    return step > 0 ? (size + step - 1) / step * step : size;
}

bool Counted(sqlite3_file* file) {
    const std::string* path = PathOf(file);
    return path && TheSpace().Counts(*path);
}

std::int64_t FileSizeOnDisk(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

int Close(sqlite3_file* file) {
    const int code = Real(file)->pMethods->xClose(Real(file));
    delete reinterpret_cast<LimitedFile*>(file)->path;
    return code;
}

// Reading changes no count, so it goes through without SpaceMutex, as do the sync, size and
// locking calls below.
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const SpaceLock lock(SpaceMutex());
    // The space is claimed before the real write, so a refused write leaves the file untouched.
    // Claim and write share one lock, which keeps a checkpoint on another thread from changing the
    // counts in between.
    if (Counted(file) && !TheSpace().Grow(*PathOf(file), offset + amount)) return SQLITE_FULL;
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    const SpaceLock lock(SpaceMutex());
    size = InSteps(file, size);
    // Truncating can also lengthen a file, above all after rounding up to a step, so it has to
    // claim space like a write. For a shorter size Grow changes nothing.
    if (Counted(file) && !TheSpace().Grow(*PathOf(file), size)) return SQLITE_FULL;
    const int code = Real(file)->pMethods->xTruncate(Real(file), size);
    // Space is given back only once the real file has been cut; a failed truncate keeps the old
    // count.
    if (code == SQLITE_OK && Counted(file)) TheSpace().sizes[*PathOf(file)] = size;
    return code;
}

int Sync(sqlite3_file* file, int flags) {
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}

// A chunk size is remembered and a size hint counted as the space it claims, in the steps
// SQLite's own file system claims it.
int FileControl(sqlite3_file* file, int op, void* argument) {
    const SpaceLock lock(SpaceMutex());
    if (op == SQLITE_FCNTL_CHUNK_SIZE) {
        // Also passed on below, so that both layers round by the same step.
        reinterpret_cast<LimitedFile*>(file)->step = *static_cast<int*>(argument);
    } else if (op == SQLITE_FCNTL_SIZE_HINT && Counted(file) &&
               reinterpret_cast<LimitedFile*>(file)->step > 0 &&
               !TheSpace().Grow(*PathOf(file),
                                InSteps(file, *static_cast<sqlite3_int64*>(argument)))) {
        // Returned before the real file system sees the hint, so it reserves nothing. Without a
        // chunk size a hint is not counted, and the file's growth is counted when it is written.
        return SQLITE_FULL;
    }
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}

int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// The shared-memory file is made by SQLite's own file system beside the database, never
// through xOpen, so its growth is counted here.
int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** memory) {
    const SpaceLock lock(SpaceMutex());
    if (extend && Counted(file)) {
        const std::string shm = *PathOf(file) + "-shm";
        Space& space = TheSpace();
        // The file may be left from an earlier connection, so its count starts at its size on
        // disk, or at 0 when there is none.
        if (!space.sizes.count(shm)) space.sizes[shm] = FileSizeOnDisk(shm);
        // Regions are numbered from 0 and lie one after another: region 1 of 32768 bytes needs a
        // file of 65536.
        const std::int64_t end = static_cast<std::int64_t>(region + 1) * regionSize;
        if (!space.Grow(shm, end)) return SQLITE_IOERR_SHMSIZE;
    }
    return Real(file)->pMethods->xShmMap(Real(file), region, regionSize, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    const SpaceLock lock(SpaceMutex());
    const int code = Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
    // Only an unmap that also deletes the file frees its bytes; otherwise it stays on disk and
    // stays counted.
    if (deleteFlag && Counted(file)) TheSpace().sizes.erase(*PathOf(file) + "-shm");
    return code;
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** memory) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, memory);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* memory) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, memory);
}

// The entries are matched by position, so their order must follow sqlite3_io_methods. Version 3
// tells SQLite that the shared-memory calls and Fetch and Unfetch are present.
const sqlite3_io_methods kLimitedMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* limited = reinterpret_cast<LimitedFile*>(file);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so this stays
    // null until the real open has succeeded.
    limited->base.pMethods = nullptr;
    limited->path = nullptr;
    limited->step = 0;
    const SpaceLock lock(SpaceMutex());
    const int code = RealVfs()->xOpen(RealVfs(), name, Real(file), flags, outFlags);
    if (code != SQLITE_OK) return code;
    limited->base.pMethods = &kLimitedMethods;
    // A file without a name keeps a null path, which makes Counted false for it, so it takes
    // nothing from the budget.
    if (!name) return code;
    limited->path = new std::string(name);
    Space& space = TheSpace();
    // A file that already has content is counted at its present size from its first open on. A
    // second connection to the same path shares the entry and must not reset it.
    if (space.Counts(*limited->path) && !space.sizes.count(*limited->path)) {
        sqlite3_int64 size = 0;
        Real(file)->pMethods->xFileSize(Real(file), &size);
        space.sizes[*limited->path] = size;
    }
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    const SpaceLock lock(SpaceMutex());
    const int code = RealVfs()->xDelete(RealVfs(), name, syncFolder);
    // Erasing a name that was not counted does nothing, so files outside the folder need no check.
    if (code == SQLITE_OK) TheSpace().sizes.erase(name);
    return code;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return RealVfs()->xAccess(RealVfs(), name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return RealVfs()->xFullPathname(RealVfs(), name, size, out);
}

void* DlOpen(sqlite3_vfs*, const char* file) {
    return RealVfs()->xDlOpen(RealVfs(), file);
}

void DlError(sqlite3_vfs*, int size, char* message) {
    RealVfs()->xDlError(RealVfs(), size, message);
}

void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return RealVfs()->xDlSym(RealVfs(), handle, symbol);
}

void DlClose(sqlite3_vfs*, void* handle) {
    RealVfs()->xDlClose(RealVfs(), handle);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return RealVfs()->xRandomness(RealVfs(), size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return RealVfs()->xSleep(RealVfs(), microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now) {
    return RealVfs()->xCurrentTime(RealVfs(), now);
}

int GetLastError(sqlite3_vfs*, int size, char* message) {
    return RealVfs()->xGetLastError(RealVfs(), size, message);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return RealVfs()->xCurrentTimeInt64(RealVfs(), now);
}

// Registered once and never removed: a connection opened through it may outlive the limit.
sqlite3_vfs& LimitedVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs made{};
        made.iVersion = 2;
        // SQLite allocates this many bytes for each file it opens: our header and, behind it, the
        // real VFS's own file structure.
        made.szOsFile = static_cast<int>(sizeof(LimitedFile)) + RealVfs()->szOsFile;
        made.mxPathname = RealVfs()->mxPathname;
        made.zName = "tavoro-space-limit";
        made.xOpen = Open;
        made.xDelete = Delete;
        made.xAccess = Access;
        made.xFullPathname = FullPathname;
        made.xDlOpen = DlOpen;
        made.xDlError = DlError;
        made.xDlSym = DlSym;
        made.xDlClose = DlClose;
        made.xRandomness = Randomness;
        made.xSleep = Sleep;
        made.xCurrentTime = CurrentTime;
        made.xGetLastError = GetLastError;
        made.xCurrentTimeInt64 = CurrentTimeInt64;
        return made;
    }();
    return vfs;
}

std::string FolderPrefix(const std::filesystem::path& folder) {
    std::error_code error;
    // SQLite hands over full paths, so the folder is made absolute and freed of "." and ".." to
    // compare as text: "/tmp/a/../b" becomes "/tmp/b/".
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) absolute = folder;
    std::string prefix = absolute.lexically_normal().string();
    if (prefix.empty() || prefix.back() != '/') prefix += '/';
    return prefix;
}

}  // namespace

SqliteSpaceLimit::SqliteSpaceLimit(const std::filesystem::path& folder, std::int64_t bytes) {
    const SpaceLock lock(SpaceMutex());
    Space& space = TheSpace();
    space.folder = FolderPrefix(folder);
    space.limit = bytes;
    space.sizes.clear();
    // The real VFS has to be looked up while it is still the default. Looked up after the next
    // line, it would be the limited one, and each call would be passed on to itself without end.
    RealVfs();
    // The 1 makes it the default, so databases opened without naming a VFS go through it.
    sqlite3_vfs_register(&LimitedVfs(), 1);
}

SqliteSpaceLimit::~SqliteSpaceLimit() {
    const SpaceLock lock(SpaceMutex());
    Space& space = TheSpace();
    // Files still open keep calling through our tables; a negative limit makes Counts false, so
    // their calls pass on uncounted.
    space.limit = -1;
    space.sizes.clear();
    sqlite3_vfs_register(RealVfs(), 1);
}

std::int64_t SqliteSpaceLimit::used() const {
    const SpaceLock lock(SpaceMutex());
    return TheSpace().Used();
}

void SqliteSpaceLimit::Resize(std::int64_t bytes) {
    const SpaceLock lock(SpaceMutex());
    TheSpace().limit = bytes;
}
