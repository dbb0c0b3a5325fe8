/*
 * Prepares what a crash handler needs while the program still runs normally, so the handler only
 * reads static storage and makes system calls. Arming copies the path, builds the notice and swaps
 * the handler in for five signals, keeping their former actions. On a crash both parts go to the
 * file, the notice goes to standard error, and the signal then ends the process. The armed flag
 * links both sides: whichever clears it first acts.
 */
#include "platform/engine/FatalSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kLongestPath = 4096;

// Set before the handler is installed and cleared after it is taken away: the handler only
// reads them.
char keptFile[kLongestPath];
char message[kLongestPath + 256];
std::size_t messageSize = 0;
FatalSignals::Part parts[2];
// The actions the signals had before, given back by Forget.
struct sigaction previous[std::size(kFatalSignals)];
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free &&
                  std::atomic<std::size_t>::is_always_lock_free,
              "a signal handler may only touch lock-free data");

std::size_t SizeOf(const FatalSignals::Part& part) {
    return part.size ? part.size->load(std::memory_order_acquire) : part.fixed;
}

void WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* at = static_cast<const char*>(bytes);
    // write may take fewer bytes than offered, so the rest is offered again until an error ends
    // the attempt.
    while (size > 0) {
        const ssize_t written = write(fd, at, size);
        if (written <= 0) return;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
}

extern "C" void KeepAndCrash(int signal) {
    // Only the first crash finds the flag set, so a second one cannot truncate the file already
    // being written.
    if (armed.exchange(false)) {
        const int fd = open(keptFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            for (const FatalSignals::Part& part : parts) WriteAll(fd, part.bytes, SizeOf(part));
            close(fd);
            WriteAll(STDERR_FILENO, message, messageSize);
        }
    }
    // The signal's own action, now that the handler has been taken away.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so this one stays pending and strikes on
    // return.
    raise(signal);
}

}  // namespace

// The parts' bytes are not copied: they must stay valid until Forget or a later call.
void FatalSignals::KeepOnCrash(const std::filesystem::path& file, Part first, Part second,
                               const char* what) {
    // Without this, a second call would save KeepAndCrash itself as the previous action.
    Forget();
    const std::string path = file.string();
    if (path.size() >= kLongestPath) return;
    std::memcpy(keptFile, path.c_str(), path.size() + 1);
    const int written =
        std::snprintf(message, sizeof message,
                      "tavoro: the program crashed; %s up to the crash is in %s\n", what, keptFile);
    messageSize = written > 0 ? static_cast<std::size_t>(written) : 0;
    parts[0] = first;
    parts[1] = second;
    armed.store(true);
    struct sigaction action {};
    action.sa_handler = KeepAndCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        sigaction(kFatalSignals[i], &action, &previous[i]);
    }
}

void FatalSignals::Forget() {
    if (!armed.exchange(false)) return;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        sigaction(kFatalSignals[i], &previous[i], nullptr);
    }
}
