// What a save of the record costs, on a real store file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

// Each save is timed on its own, so the counters give the median and the 95th percentile of
// single saves rather than of averages.
void BM_GameDataSave(benchmark::State& state) {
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
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p95_us"] =
        micros[static_cast<size_t>(0.95 * static_cast<double>(micros.size() - 1))];
    PreferencesStore::CloseMain();
}
BENCHMARK(BM_GameDataSave)->Unit(benchmark::kMicrosecond);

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
