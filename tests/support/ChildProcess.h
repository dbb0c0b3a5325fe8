#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The game's own program, as the tests start it.
std::filesystem::path TavoroProgram();

// Another program run by a test, its standard output and errors both written to a file. The
// destructor kills and reaps a child still running, so no test leaves one behind.
class ChildProcess {
public:
    // `held` are signals the child starts with blocked, as a launcher may leave them: one sent
    // before the child unblocks them waits for it.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& output, const std::vector<int>& held = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Signal(int signal) const;
    // The exit code, or -N for a child ended by signal N; nullopt when it still runs after
    // `seconds`.
    std::optional<int> Wait(double seconds);
    // What the child has written so far.
    std::string Output() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path output_;
};
