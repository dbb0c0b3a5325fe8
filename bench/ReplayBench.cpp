// What recording a run costs beside the game: the Bakiak bot's minute as `tavoro --headless
// --scene 2 --autoplay --record FILE` plays it, with the window's bug-report history kept too.
// Counts the heap allocations and the time of the recording's turn after each frame (the frame,
// its check once a second, the file's write and the history's copy), and the bytes a minute
// takes in the file; then how long reading a whole replay back and checking it takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutoplayDriver.h"
#include "app/GameSession.h"
#include "app/RunCapture.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/replay/ReplayReader.h"
#include "platform/storage/PreferencesStore.h"
#include "scenes/GameRegistry.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kBakiakScene = 2;
constexpr int kMinute = 60 * 60;

using Clock = std::chrono::steady_clock;

const GameEntry& Bakiak() {
    const auto& games = RegisteredGames();
    return *std::find_if(games.begin(), games.end(),
                         [](const GameEntry& game) { return game.id == "bakiak"; });
}

void RecordingAMinute(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    for (auto _ : state) {
        const TempFolder folder;
        CommandLine options;
        options.dataDir = (folder.path() / "data").string();
        options.scene = kBakiakScene;
        options.seed = 7;
        options.autoplay = true;
        GameSession session(options, std::make_unique<RecordingAudioDevice>());
        ReplayStart start;
        start.seed = session.seed;
        start.scene = kBakiakScene;
        start.autoplay = true;
        start.screenWidth = Screen::width();
        start.screenHeight = Screen::height();
        RunCapture capture(session.engine, start);
        std::string error;
        const std::filesystem::path file = folder.path() / "minute.replay";
        capture.RecordTo(ReplayRecorder::Create(file, start, error));
        capture.KeepHistory();
        session.LoadScene(kBakiakScene);
        HeadlessBackend backend(session.engine, options.dt);
        AutoplayDriver bot(session.engine.input(), Bakiak());
        std::size_t allocations = 0, mostInAFrame = 0;
        Clock::duration spent{};
        for (int frame = 0; frame < kMinute; ++frame) {
            bot.BeforeFrame();
            backend.RunFrame();
            const std::size_t before = AllocationCount::Count();
            const Clock::time_point begun = Clock::now();
            capture.AfterFrame();
            spent += Clock::now() - begun;
            const std::size_t made = AllocationCount::Count() - before;
            allocations += made;
            mostInAFrame = std::max(mostInAFrame, made);
        }
        state.counters["allocations per frame"] = static_cast<double>(allocations) / kMinute;
        state.counters["most allocations in a frame"] = static_cast<double>(mostInAFrame);
        state.counters["us per frame"] =
            std::chrono::duration<double, std::micro>(spent).count() / kMinute;
        state.counters["file bytes per minute"] =
            static_cast<double>(std::filesystem::file_size(file));
        state.counters["history bytes"] = static_cast<double>(capture.history()->used());
        session.SaveAndClose();
    }
    Log::SetSink({});
}
BENCHMARK(RecordingAMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

// The longest golden replay (the quiz's 9,000 frames) read and checked to its last byte.
void ReadingAReplay(benchmark::State& state) {
    const char* source = std::getenv("TAVORO_SOURCE_DIR");
    const std::filesystem::path file =
        std::filesystem::path(source ? source : ".") / "tests/data/replays/tebakilmu.replay";
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(ReplayReader::Load(file, error));
    }
}
BENCHMARK(ReadingAReplay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
