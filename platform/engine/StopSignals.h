#pragma once

// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the program to stop. The handlers only note the
// signal; the main loop sees it before its next frame, saves the record, closes the stores and
// exits with code 0, as closing the window does.
class StopSignals {
public:
    // Installs the handlers and unblocks the signals, so one sent before (held back by the
    // program that started this one) is noted now. Done first thing in main: before SDL starts,
    // so SDL leaves them in place rather than turning the signals into quit events that only a
    // window would read, and before anything can be saved.
    static void Install();
    // The signal noted, or 0 while none has come.
    static int Received();
    // The signal's name, "SIGTERM", "SIGINT", "SIGHUP" or "SIGQUIT".
    static const char* Name(int signal);
    // Back to no signal received, for a test that sends one to itself.
    static void Forget();
};
