// What a save of the record costs, on a real store file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/TempFolder.h"

namespace {

// A record as a player has it some weeks in.
void FillRecord(GameData& d) {
    d.BakiakLevelIdx = 57;
    d.BakiakPlayedLevelIdx = {1, 4, 2};
    d.CoinCount = 12345;
    d.UnlockedSkins = {0, 1, 2, 3, 5, 8};
    d.BakiakBestScore = 980;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
    return sorted[static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

// Saves `state` asks for, each timed on its own, so the counters give the median and the tail
// of single saves rather than of averages. `gap` is left between two saves, untimed: the game
// saves at events (a person collected, a level built), never twice in one frame.
void TimeSaves(benchmark::State& state, std::chrono::microseconds gap) {
    const TempFolder folder;
    PreferencesStore::OpenMain(folder.path());
    FillRecord(*GameData::Create(true));
    std::vector<double> micros;
    for (auto _ : state) {
        ++GameData::Main->CoinCount;
        const auto start = std::chrono::steady_clock::now();
        GameData::Save();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        if (gap.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(gap);
            state.ResumeTiming();
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p95_us"] = Percentile(micros, 0.95);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["p99.9_us"] = Percentile(micros, 0.999);
    state.counters["max_us"] = micros.back();
    PreferencesStore::CloseMain();
}

// Saves back to back.
void BM_GameDataSave(benchmark::State& state) {
    TimeSaves(state, std::chrono::microseconds(0));
}
BENCHMARK(BM_GameDataSave)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Saves a millisecond apart, thicker than any level's.
void BM_GameDataSavePaced(benchmark::State& state) {
    TimeSaves(state, std::chrono::microseconds(1000));
}
BENCHMARK(BM_GameDataSavePaced)->Unit(benchmark::kMicrosecond)->Iterations(10000);

// Saves 20 ms apart, as the thickest of a level's come (people collected one after another).
void BM_GameDataSaveAtPlay(benchmark::State& state) {
    TimeSaves(state, std::chrono::microseconds(20'000));
}
BENCHMARK(BM_GameDataSaveAtPlay)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_GameDataSaveLoadRoundTrip(benchmark::State& state) {
    const TempFolder folder;
    PreferencesStore::OpenMain(folder.path());
    FillRecord(*GameData::Create(true));
    for (auto _ : state) {
        GameData::Save();
        GameData::Create(true);
        GameData::Load();
        benchmark::DoNotOptimize(GameData::Main->CoinCount);
    }
    PreferencesStore::CloseMain();
}
BENCHMARK(BM_GameDataSaveLoadRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
