// The cross-promotion panel's costs: the window's frame at 405 x 810 in the hub while the panel
// plays a clip (median and 99th percentile over 1,000 frames at 60 frames a second of game
// time, drawn without waiting for the display), and the decode of one video frame into the
// panel's picture, and the allocations of a steady headless hub frame while the clip plays.
// Without any display the window benchmark is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Texture2D.h"
#include "platform/video/VideoDecoder.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "services/CPManager.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFrames = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void BM_HubFrameWithPromoVideo(benchmark::State& state) {
    if (!SdlBackend::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        TempFolder data;
        DataFolder::Set(data.path());
        PreferencesStore::OpenMain(data.path());
        Engine engine;
        engine.scenes().SetSceneList(BuildSceneList());
        engine.LoadScene(SceneIndex::kHub);
        SdlBackend backend(engine);
        WindowOptions options;
        options.fixedFrameTime = kFrameTime;
        options.paceToDisplay = false;
        if (!backend.Open(options) || !backend.RunFrame()) {
            state.SkipWithError("the window did not open");
            return;
        }
        // The built-in clips are in the cache after the first frame; show one now rather than
        // waiting for the random pick or the rotation.
        CPManager* manager = FindObjectOfType<CPManager>();
        manager->ShowAdsById(1);
        for (int i = 0; i < 10; ++i) backend.RunFrame();
        if (!manager->currentActiveAds()) {
            state.SkipWithError("the panel shows no game");
            return;
        }
        std::vector<double> frames;
        frames.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            backend.RunFrame();
            frames.push_back(backend.lastFrameSeconds() * 1000.0);
        }
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p99_ms"] = Percentile(frames, 0.99);
        PreferencesStore::CloseMain();
    }
}
BENCHMARK(BM_HubFrameWithPromoVideo)->Iterations(1)->Unit(benchmark::kMillisecond);

// Allocations per frame over 600 steady frames of the hub, headless, while the panel plays.
void BM_HubFrameAllocationsWithPromoVideo(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder data;
        DataFolder::Set(data.path());
        PreferencesStore::OpenMain(data.path());
        Engine engine;
        engine.scenes().SetSceneList(BuildSceneList());
        engine.LoadScene(SceneIndex::kHub);
        HeadlessBackend backend(engine, kFrameTime);
        backend.RunFrame();
        CPManager* manager = FindObjectOfType<CPManager>();
        manager->ShowAdsById(1);
        // Past the first decodes and uploads, within the clip's first rotation.
        backend.RunFrames(120);
        std::vector<double> counts;
        for (int i = 0; i < 600; ++i) {
            const std::size_t before = AllocationCount::Count();
            backend.RunFrame();
            counts.push_back(static_cast<double>(AllocationCount::Count() - before));
        }
        double total = 0;
        for (const double c : counts) total += c;
        state.counters["median"] = Percentile(counts, 0.5);
        state.counters["mean"] = total / static_cast<double>(counts.size());
        state.counters["max"] = Percentile(counts, 1.0);
        PreferencesStore::CloseMain();
    }
}
BENCHMARK(BM_HubFrameAllocationsWithPromoVideo)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of a shipped 256 x 144 clip decoded and turned into the panel's picture.
void BM_DecodeVideoFrame(benchmark::State& state) {
    VideoDecoder decoder;
    Texture2D picture;
    if (!decoder.Open(ContentPath("promo/videos/panjatpinang.mp4"), {})) {
        state.SkipWithError(decoder.error().c_str());
        return;
    }
    for (auto _ : state) {
        if (!decoder.Decode()) {
            state.SkipWithError(decoder.error().c_str());
            return;
        }
        decoder.CopyTo(picture);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_DecodeVideoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
