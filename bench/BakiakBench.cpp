// What a Bakiak frame costs with a long line on the longest level, in the game's own frame and
// drawn in the window, what a level build costs, and how many heap allocations a steady frame
// makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/GameData.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "games/bakiak/scene/BakiakScene.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/TempFolder.h"

namespace {

using Tavoro::Bakiak::LevelData;
using Tavoro::Bakiak::LevelManager;
using Tavoro::Bakiak::LevelSet;
using Tavoro::Bakiak::Player;

constexpr int kLineLength = 40;

// The shipped levels, with the longest one first so that a fresh record builds it.
LevelSet LongestLevelFirst() {
    LevelSet levels = Tavoro::Bakiak::LoadLevelSet(Tavoro::Bakiak::LevelFolder()).levels;
    std::vector<LevelData> all = levels.staticLevels;
    all.insert(all.end(), levels.repeatableLevels.begin(), levels.repeatableLevels.end());
    const auto longest = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.finishZ.value_or(0) < b.finishZ.value_or(0);
    });
    levels.staticLevels = {*longest};
    return levels;
}

// The Bakiak scene running headless at 60 frames a second on the longest level, its log quiet.
class BakiakBenchScene {
public:
    BakiakBenchScene() : backend_(engine_, 1.0f / 60.0f) {
        Log::SetSink([](LogLevel, std::string_view) {});
        PreferencesStore::OpenMain(folder_.path());
        Service<AudioDevice>::Install(&audio_);
        GameData::Main.reset();
        const LevelSet levels = LongestLevelFirst();
        finishZ_ = levels.staticLevels.front().finishZ.value_or(0);
        engine_.scenes().SetSceneList({{"Bakiak", [levels] { BuildBakiakScene(levels); }}});
        engine_.LoadScene(0);
        GameData::Main->BakiakTutorial = true;
    }
    ~BakiakBenchScene() {
        Service<AudioDevice>::Install(nullptr);
        GameData::Main.reset();
        PreferencesStore::CloseMain();
        Log::SetSink({});
    }

    LevelManager& level() const { return *FindObjectOfType<LevelManager>(); }
    Player& line() const { return *level().MainPlayer; }

    // A fresh build with a running line of forty people.
    void StartLongLine() {
        backend_.Release({180, 300});
        backend_.RunFrame();
        level().Restart(false);
        while (static_cast<int>(line().GetBodies().size()) < kLineLength) line().AddBody(false);
        backend_.Press({180, 300});
        backend_.RunFrame();
    }
    // The run goes on undisturbed: all forty still there, well before the finish.
    bool Undisturbed() const {
        return line().isPlaying && static_cast<int>(line().GetBodies().size()) == kLineLength &&
               line().transform()->position().z < finishZ_ - 5.0f;
    }
    void RunFrame() { backend_.RunFrame(); }
    Engine& engine() { return engine_; }

private:
    TempFolder folder_;
    Engine engine_;
    HeadlessBackend backend_;
    RecordingAudioDevice audio_;
    float finishZ_ = 0.0f;
};

void BM_BakiakFrameFortyPeople(benchmark::State& state) {
    BakiakBenchScene scene;
    scene.StartLongLine();
    for (auto _ : state) {
        scene.RunFrame();
        if (!scene.Undisturbed()) {
            state.PauseTiming();
            scene.StartLongLine();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BakiakFrameFortyPeople)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// The window's whole frame at 405 x 810 (the game, then the sky, the world with its shadows,
// fog and festivities, and the interface), with forty people in the line, not waiting for the
// display. Frames in which the line has fewer than forty are run again untimed.
void BM_BakiakWindowFrameFortyPeople(benchmark::State& state) {
    if (!SdlBackend::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    constexpr int kFrames = 1000;
    for (auto _ : state) {
        BakiakBenchScene scene;
        SdlBackend window(scene.engine());
        WindowOptions options;
        options.frames = kFrames;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paceToDisplay = false;
        if (!window.Open(options)) {
            state.SkipWithError("the window did not open");
            return;
        }
        scene.StartLongLine();
        std::vector<double> frames;
        frames.reserve(kFrames);
        while (static_cast<int>(frames.size()) < kFrames) {
            window.RunFrame();
            if (scene.Undisturbed()) {
                frames.push_back(window.lastFrameSeconds() * 1000.0);

            } else {
                scene.StartLongLine();
            }
        }
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p99_ms"] = Percentile(frames, 0.99);
        state.counters["instances"] = window.renderer().worldInstanceCount();
    }
}
BENCHMARK(BM_BakiakWindowFrameFortyPeople)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BakiakBuildLongestLevel(benchmark::State& state) {
    BakiakBenchScene scene;
    for (auto _ : state) {
        scene.level().Restart(false);
        state.PauseTiming();
        // Frees what the previous build left behind, as the end of a frame does.
        scene.RunFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_BakiakBuildLongestLevel)->Unit(benchmark::kMillisecond);

// What a player waits for between levels: the build, and the frame after it, which frees the
// old level and starts everything the new one made.
void BM_BakiakBuildAndNextFrame(benchmark::State& state) {
    BakiakBenchScene scene;
    for (auto _ : state) {
        scene.level().Restart(false);
        scene.RunFrame();
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_BakiakBuildAndNextFrame)->Unit(benchmark::kMillisecond);

// Frames in which nothing joins, leaves or is picked up: the line only runs and steers.
void BM_BakiakSteadyFrameAllocations(benchmark::State& state) {
    BakiakBenchScene scene;
    scene.StartLongLine();
    std::size_t counted = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount::Count();
        scene.RunFrame();
        const std::size_t made = AllocationCount::Count() - before;
        if (scene.Undisturbed()) {
            counted += made;
            ++frames;
        } else {
            state.PauseTiming();
            scene.StartLongLine();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_BakiakSteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
