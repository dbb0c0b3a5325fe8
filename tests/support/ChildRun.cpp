/*
 * Forks the test process, runs the body in the child and carries its text back through a pipe,
 * which the parent reads to the end before it reaps the child.
 */
#include "tests/support/ChildRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

}  // namespace

std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "child: no pipe";
    // Buffered output would otherwise be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return "child: could not fork";
    if (child == 0) {
        close(fds[0]);
        WriteAll(fds[1], body());
        _exit(0);
    }
    // The read ends only when every write end is closed, this process's own copy included.
    close(fds[1]);
    std::string result = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "child: ended by signal " + std::to_string(WTERMSIG(status));
    return result;
}
