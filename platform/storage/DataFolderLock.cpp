#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifndef __EMSCRIPTEN__
namespace {

// Close-on-exec, so a program the game starts (the address opener's browser) never inherits
// the lock and keeps the folder after the game has ended. A folder the game may only read
// still has its lock taken on the existing file.
int OpenLockFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    return fd;
}

}  // namespace
#endif

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                std::string& error) {
    Release();
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)error;
    return Outcome::Held;
#else
    const std::filesystem::path file = folder / kFileName;
    const int fd = OpenLockFile(file);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        fd_ = fd;
        return Outcome::Held;
    }
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Outcome::InUse;
    error = file.string() + ": " + std::strerror(why);
    return Outcome::Unavailable;
#endif
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}
