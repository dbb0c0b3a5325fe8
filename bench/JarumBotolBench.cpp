// What a Paku Botol frame costs while a match runs in four lanes, the bot playing the player's:
// headless, and in the window at 810 x 405 (the median and 99th-percentile frame over 1,000
// frames, without waiting for the display). Without any display the window benchmark is
// skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/GameData.h"
#include "games/jarumbotol/JarumBotolBot.h"
#include "games/jarumbotol/LevelManager.h"
#include "games/jarumbotol/Player.h"
#include "games/jarumbotol/scene/JarumBotolScene.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWindowFrames = 1000;

// The Paku Botol scene with its three opponents, the log quiet and a fresh record.
class MatchScene {
public:
    MatchScene() {
        Log::SetSink([](LogLevel, std::string_view) {});
        PreferencesStore::OpenMain(folder_.path());
        Service<AudioDevice>::Install(&audio_);
        GameData::Main.reset();
        engine_.scenes().SetSceneList({{"JarumBotol", [] { BuildJarumBotolScene(); }}});
        engine_.LoadScene(0);
    }
    ~MatchScene() {
        Service<AudioDevice>::Install(nullptr);
        GameData::Main.reset();
        PreferencesStore::CloseMain();
        Log::SetSink({});
    }
    Engine& engine() { return engine_; }
    bool Running() const {
        const auto* player = FindObjectOfType<Tavoro::JarumBotol::Player>();
        return player && player->IsPlaying;
    }

private:
    TempFolder folder_;
    Engine engine_;
    RecordingAudioDevice audio_;
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void BM_JarumBotolMatchFrame(benchmark::State& state) {
    MatchScene scene;
    HeadlessBackend backend(scene.engine(), kFrameTime);
    Tavoro::JarumBotol::JarumBotolBot bot(scene.engine().input());
    for (auto _ : state) {
        bot.BeforeFrame();
        backend.RunFrame();
        // Between matches the bot is on the end panels; only frames of play are timed.
        while (!scene.Running()) {
            state.PauseTiming();
            bot.BeforeFrame();
            backend.RunFrame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_JarumBotolMatchFrame)->Unit(benchmark::kMicrosecond);

// A new match readied (the lanes reset, the opening screen shown) and the frame after it.
void BM_JarumBotolMatchStartAndNextFrame(benchmark::State& state) {
    MatchScene scene;
    HeadlessBackend backend(scene.engine(), kFrameTime);
    backend.RunFrame();
    for (auto _ : state) {
        FindObjectOfType<Tavoro::JarumBotol::LevelManager>()->Restart();
        backend.RunFrame();
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_JarumBotolMatchStartAndNextFrame)->Unit(benchmark::kMicrosecond);

void BM_JarumBotolWindowFrame(benchmark::State& state) {
    if (!SdlBackend::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        MatchScene scene;
        SdlBackend window(scene.engine());
        WindowOptions options;
        options.frames = kWindowFrames;
        options.fixedFrameTime = kFrameTime;
        options.paceToDisplay = false;
        if (!window.Open(options)) {
            state.SkipWithError("the window did not open");
            return;
        }
        Tavoro::JarumBotol::JarumBotolBot bot(scene.engine().input());
        std::vector<double> frames;
        frames.reserve(kWindowFrames);
        for (int i = 0; i < kWindowFrames; ++i) {
            bot.BeforeFrame();
            window.RunFrame();
            frames.push_back(window.lastFrameSeconds() * 1000.0);
        }
        state.counters["width"] = Screen::width();
        state.counters["height"] = Screen::height();
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p99_ms"] = Percentile(frames, 0.99);
    }
}
BENCHMARK(BM_JarumBotolWindowFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
