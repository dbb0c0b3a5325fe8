/*
 * Replaces a file by writing a sibling temporary, flushing it, letting an optional check look at
 * it and renaming it over the target. A failure up to and including the rename removes the
 * temporary and leaves the target untouched. A separate sweep finds temporaries left by an
 * interrupted run by the same suffix.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// Reads errno, so it must run before any other call that could overwrite it.
std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// One write may take fewer bytes than asked: if 6 of 10 go first, the next call sends 4 from
// offset 6. An empty span succeeds at once.
bool WriteAll(int fd, std::span<const std::byte> bytes, std::string& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Reason("write");
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary is opened without following links, so a link planted at its name cannot
// redirect the write.
bool WriteTemporary(const std::filesystem::path& temporary, std::span<const std::byte> bytes,
                    std::string& error) {
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("open");
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = Reason("fsync");
        ok = false;
    }
    // Closes even after a failed write or flush, but keeps the first error.
    if (::close(fd) != 0 && ok) {
        error = Reason("close");
        ok = false;
    }
    return ok;
}

// Makes the rename itself survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::span<const std::byte> bytes,
                       std::string& error) {
    // An empty Check tests false, so the temporary is renamed without being looked at.
    return Write(file, bytes, error, {});
}

bool AtomicFile::Write(const std::filesystem::path& file, std::span<const std::byte> bytes,
                       std::string& error, const Check& accept) {
    std::filesystem::path temporary = file;
    // Appended to the name, so save.json becomes save.json.~partial in the same folder; rename
    // cannot cross file systems.
    temporary += kPartialSuffix;
    if (!WriteTemporary(temporary, bytes, error) || (accept && !accept(temporary, error))) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        error = Reason("rename");
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

// Must not run while a Write under the folder is under way, since its temporary carries the same
// suffix.
int AtomicFile::RemovePartialFiles(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error))) return 0;
    int removed = 0;
    const std::string suffix = kPartialSuffix;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_symlink(error) && name.size() > suffix.size() && name.ends_with(suffix)) {
            std::error_code ignored;
            if (std::filesystem::remove(it->path(), ignored)) ++removed;
        }
    }
    return removed;
}
