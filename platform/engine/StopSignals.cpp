#include "platform/engine/StopSignals.h"

#include <atomic>
#include <csignal>

namespace {

// A closed terminal or a logout (SIGHUP) and a quit from the keyboard (SIGQUIT) end the game
// as SIGTERM does: saved.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free data");

extern "C" void NoteSignal(int signal) {
    received.store(signal);
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : kStopSignals) {
        sigaction(signal, &action, nullptr);
        sigaddset(&stops, signal);
    }
    // A program may be started with these blocked by whatever started it; one sent then waits
    // and is heard now, instead of never.
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

int StopSignals::Received() {
    return received.load();
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        case SIGQUIT:
            return "SIGQUIT";
        default:
            return "a signal";
    }
}

void StopSignals::Forget() {
    received.store(0);
}
