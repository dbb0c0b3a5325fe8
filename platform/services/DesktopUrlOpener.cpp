#include "platform/services/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

extern char** environ;

namespace {

constexpr const char* kOpenProgram = "xdg-open";

bool IsSpaceOrControl(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

// Refused addresses go to the log; their control characters are escaped so that a hostile
// address cannot forge log lines.
std::string Printable(std::string_view url) {
    std::string text;
    for (const unsigned char c : url) {
        if (IsSpaceOrControl(c) && c != ' ') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

#ifndef __EMSCRIPTEN__
void Reap(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
}
#endif

}  // namespace

DesktopUrlOpener::DesktopUrlOpener() : DesktopUrlOpener(SpawnDetached) {}

DesktopUrlOpener::DesktopUrlOpener(Spawn spawn) : spawn_(std::move(spawn)) {}

void DesktopUrlOpener::Open(std::string_view url) {
    if (!UrlOpener::HasWebScheme(url)) {
        Log::Info("refused to open address with unsupported scheme: " + Printable(url));
        return;
    }
    if (!UrlOpener::IsWebAddress(url)) {
        Log::Info("refused to open malformed address: " + Printable(url));
        return;
    }
    const int error = spawn_({kOpenProgram, std::string(url)});
    if (error != 0) {
        // The address can be logged as it is here, because IsWebAddress has already refused
        // control characters.
        Log::Error(std::string("could not start ") + kOpenProgram + " for " + std::string(url) +
                   ": " + std::strerror(error));
    }
}

int DesktopUrlOpener::SpawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return EINVAL;
#ifdef __EMSCRIPTEN__
    // A page starts no programs: the browser opens the address, the last argument, in a tab of
    // its own that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, arguments.back().c_str());
    return 0;
#else
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) return error;
    try {
        std::thread(Reap, child).detach();
    } catch (const std::system_error& error) {
        // The program runs all the same; only its exit status lingers until the game ends.
        Log::Info(std::string("could not start a thread to wait for ") + argv[0] + ": " +
                  error.what());
    }
    return 0;
#endif
}
