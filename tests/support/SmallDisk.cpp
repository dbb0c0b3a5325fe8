/*
 * Gives a test a tmpfs of a chosen size, to meet a full disk for real. RunOnSmallDisk enters its
 * own mount namespace, mounts, runs the body and unmounts, all within RunInChild; a setup step
 * that fails returns its reason in place of the body's result. DiskHog works on any folder: its
 * thread keeps appending to a file there until destroyed.
 */
#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tests/support/ChildRun.h"

namespace {

std::string Failed(const char* step) {
    return std::string(kNoSmallDisk) + step + ": " + std::strerror(errno);
}

bool WriteText(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    // The stream buffers, so a write the kernel refuses shows only after the flush.
    return static_cast<bool>(out.flush());
}

// Root makes a mount namespace; anyone else first becomes root of a user namespace of their
// own, which may mount a tmpfs in it.
std::string EnterOwnMounts() {
    if (geteuid() == 0) return unshare(CLONE_NEWNS) == 0 ? "" : Failed("unshare");
    // Read before unshare, since inside a new user namespace the ids are unmapped until the maps
    // are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Failed("unshare");
    // Without privileges, the kernel accepts a gid_map only after setgroups is denied. User 1000
    // writes "0 1000 1": one id, with 0 inside standing for 1000 outside.
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        return Failed("user namespace maps");
    }
    return "";
}

std::string MountSmallDisk(std::int64_t bytes, std::filesystem::path& folder) {
    if (std::string why = EnterOwnMounts(); !why.empty()) return why;
    // Nothing mounted here may show in the test's own mounts.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return Failed("private mounts");
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tavoro-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return Failed("mkdtemp");
    // mkdtemp has filled in the X's in place, so pattern now holds the real name.
    folder = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (mount("tavoro-disk", pattern.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        return Failed("mount tmpfs");
    }
    return "";
}

}  // namespace

std::string RunOnSmallDisk(std::int64_t bytes,
                           const std::function<std::string(const std::filesystem::path&)>& body) {
    return RunInChild([&]() -> std::string {
        std::filesystem::path folder;
        if (std::string why = MountSmallDisk(bytes, folder); !why.empty()) return why;
        std::string result = body(folder);
        // A lazy unmount succeeds even if the body left a file open; the mount point can be
        // removed only afterwards.
        umount2(folder.c_str(), MNT_DETACH);
        rmdir(folder.c_str());
        return result;
    });
}

DiskHog::DiskHog(const std::filesystem::path& folder)
    : thread_([this, file = folder / "other-program.bin"] { Run(file); }) {}

DiskHog::~DiskHog() {
    stop_ = true;
    thread_.join();
}

void DiskHog::WaitUntilFull() const {
    while (!full_) std::this_thread::yield();
}

// Pieces smaller than a page, so a page the disk frees is taken however little of it is free.
void DiskHog::Run(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Also set when the file cannot be opened, or WaitUntilFull would spin for ever.
        full_ = true;
        return;
    }
    const char piece[512] = {};
    while (!stop_) {
        // A failed write does not end the loop: it keeps trying, to take whatever is freed later.
        // full_ stays true from the first failure on.
        if (::write(fd, piece, sizeof piece) < 0) {
            full_ = true;
            std::this_thread::yield();
        }
    }
    ::close(fd);
}
