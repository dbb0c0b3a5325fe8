/*
 * Starts the clock, parses the arguments and returns RunApp's result as the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/LaunchClock.h"

int main(int argc, char** argv) {
    LaunchClock::Start();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "tavoro: %s\n", parsed.error.c_str());
        // A refused command line exits with 2.
        return 2;
    }
    return RunApp(*parsed.options);
}
