// What it costs to load each scene of the real program and draw its first frame, as a player
// meets it coming back from another scene: the scene built from the shipped content, then one
// headless frame. The process's first load of a scene is timed apart (first_load_ms), since it
// is the one that reads the content and makes the clips; and the hub's first load as a player
// meets it, after two seconds of the splash paced as a display would, on a fresh data folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/GameSession.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/NetModule.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/video/VideoModule.h"
#include "scenes/GameRegistry.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs first, while nothing of the process is kept yet. load_ms is the frame at whose end the hub
// loads, first_frame_ms the hub's first frame.
void BM_FirstHubAfterTheSplash(benchmark::State& state) {
    TempFolder folder;
    Log::SetSink([](LogLevel, std::string_view) {});
    {
        CommandLine options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = folder.path().string();
        GameSession session(options, std::make_unique<RecordingAudioDevice>());
        HeadlessBackend backend(session.engine, options.dt);
        session.LoadScene(0);
        // As the window does once its first frame is on screen.
        VideoModule::Open();
        NetModule::Open();
        for (auto _ : state) {
            double loadingFrame = 0.0;
            while (SceneManager::GetActiveScene().buildIndex != 1) {
                const Clock::time_point start = Clock::now();
                backend.RunFrame();
                loadingFrame = Milliseconds(Clock::now() - start);
                std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
            }
            const Clock::time_point start = Clock::now();
            backend.RunFrame();
            state.counters["load_ms"] = loadingFrame;
            state.counters["first_frame_ms"] = Milliseconds(Clock::now() - start);
        }
    }
    PreferencesStore::CloseMain();
    Log::SetSink({});
}
BENCHMARK(BM_FirstHubAfterTheSplash)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SceneLoadAndFirstFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    TempFolder folder;
    Log::SetSink([](LogLevel, std::string_view) {});
    {
        CommandLine options;
        options.headless = true;
        options.autoplay = GameAtScene(scene) != nullptr;
        options.seed = 1;
        options.dataDir = folder.path().string();
        options.scene = scene;
        GameSession session(options, std::make_unique<RecordingAudioDevice>());
        HeadlessBackend backend(session.engine, options.dt);
        const Clock::time_point start = Clock::now();
        session.LoadScene(scene);
        backend.RunFrame();
        state.counters["first_load_ms"] = Milliseconds(Clock::now() - start);
        for (auto _ : state) {
            session.LoadScene(scene);
            backend.RunFrame();
        }
    }
    PreferencesStore::CloseMain();
    Log::SetSink({});
}
// The start-up scene, the hub, Bakiak, the shop, Balap Karung, Paku Botol and Tebak Kata, by
// their scene numbers.
BENCHMARK(BM_SceneLoadAndFirstFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
