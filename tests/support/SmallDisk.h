#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

// A small file system of its own for a test: `body` runs in a child process (RunInChild) with a
// fresh tmpfs of `bytes` mounted at the folder it is given, in a mount namespace of the child's
// own, so the mount is gone with the child whatever happens. Mounting needs root or a user
// namespace; where neither is allowed, nothing runs and the result starts with kNoSmallDisk
// followed by why.
inline constexpr const char* kNoSmallDisk = "no small disk here: ";
std::string RunOnSmallDisk(std::int64_t bytes,
                           const std::function<std::string(const std::filesystem::path&)>& body);

// Another program on the same disk that takes every byte the disk frees, as soon as it is
// free: a thread that keeps appending to one file of `folder` in small pieces, trying again
// at once when the disk is full, until it goes.
class DiskHog {
public:
    explicit DiskHog(const std::filesystem::path& folder);
    ~DiskHog();
    DiskHog(const DiskHog&) = delete;
    DiskHog& operator=(const DiskHog&) = delete;

    // Waits until the disk has been found full.
    void WaitUntilFull() const;

private:
    void Run(const std::filesystem::path& file);

    std::atomic<bool> stop_{false};
    std::atomic<bool> full_{false};
    std::thread thread_;
};
