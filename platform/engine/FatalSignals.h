#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>

// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes what the program asked to keep into
// the file it named beforehand and says so on the standard error, then takes its course (the
// signal's own action, a core dump included). The handler only opens, writes and closes a file
// from memory already in place, as a handler may safely do; it allocates and locks nothing.
class FatalSignals {
public:
    // Bytes to write: `fixed` of them, or, when `size` is given, as many as it says at the crash.
    struct Part {
        const void* bytes = nullptr;
        std::size_t fixed = 0;
        const std::atomic<std::size_t>* size = nullptr;
    };

    // From now on a crash writes the two parts, one after the other, to `file` (a path of at
    // most 4095 bytes; a longer one keeps nothing) and names it in `what` ("the run's input"). A
    // later call replaces them.
    static void KeepOnCrash(const std::filesystem::path& file, Part first, Part second,
                            const char* what);
    // A crash keeps nothing again; the signals keep their own actions.
    static void Forget();
};
