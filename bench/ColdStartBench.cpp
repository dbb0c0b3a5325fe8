// Cold start: the real program started as a process, timed from just before exec to the moment
// its log says the splash's first frame is on screen. Each iteration is one fresh process on a
// fresh data folder; run with --benchmark_repetitions and read the median. It needs a display
// (bench/cold-start.sh gives it a virtual one with the software renderer) and is skipped
// without one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFirstFrameLine = "window: first frame on screen";

// Starts the program on its splash for one frame with its output on a pipe; the seconds until
// it reported the first frame, or nullopt if it ended without one.
std::optional<double> SecondsToFirstFrame(const std::string& dataDir, double& inProgramMs) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {TAVORO_PROGRAM, "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto start = Clock::now();
    const int spawned =
        posix_spawn(&child, TAVORO_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::optional<double> seconds;
    if (spawned == 0) {
        std::FILE* log = fdopen(out[0], "r");
        char line[512];
        while (log && std::fgets(line, sizeof line, log)) {
            if (!seconds && std::string(line).rfind(kFirstFrameLine, 0) == 0) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                inProgramMs = std::atof(line + std::string(kFirstFrameLine).size());
            }
        }
        if (log) std::fclose(log);
        int status = 0;
        waitpid(child, &status, 0);
    } else {
        close(out[0]);
    }
    return seconds;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run it through bench/cold-start.sh");
        return;
    }
    double inProgramMs = 0.0;
    double inProgramTotal = 0.0;
    for (auto _ : state) {
        const TempFolder data;
        const std::optional<double> seconds =
            SecondsToFirstFrame(data.path().string(), inProgramMs);
        if (!seconds) {
            state.SkipWithError("the program ended without drawing a frame");
            return;
        }
        state.SetIterationTime(*seconds);
        inProgramTotal += inProgramMs;
    }
    // The part of it from main on, as the program itself counted it.
    state.counters["from_main_ms"] = inProgramTotal / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
