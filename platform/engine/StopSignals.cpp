#include "platform/engine/StopSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace {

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
    for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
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
        default:
            return "a signal";
    }
}

void StopSignals::Forget() {
    received.store(0);
}
