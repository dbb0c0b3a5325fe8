/*
 * Times storing one save record in a preferences store, alone and followed by a read back. Each
 * benchmark opens its own BenchStore in a new temporary folder, then writes two prepared records
 * in turn under a single key. Both are repeated 20 times, and only the aggregates are reported,
 * with a 95th percentile among them that is taken over the repetitions' times, not over single
 * writes.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Json.h"
#include "platform/storage/PreferencesStore.h"

namespace {

// A save record of the size the game writes after every collected person or level end.
std::string SaveRecordText(int coins) {
    Json record = Json::object();
    record["BakiakLevelIdx"] = 14;
    record["BakiakLastLevelIdx"] = 3;
    record["BakiakPlayedLevelIdx"] = std::vector<int>{0, 3, 5, 1, 7, 2};
    record["BalapKarungLevelIdx"] = 9;
    record["BalapKarungLastLevelIdx"] = 2;
    record["BalapKarungPlayedLevelIdx"] = std::vector<int>{4, 2, 6, 0};
    record["CoinCount"] = coins;
    record["UnlockedSkins"] = std::vector<int>{0, 1, 2, 4, 5, 8, 9, 11};
    record["CurrentSkinIdx"] = 4;
    record["JarumBotolDuration"] = 30.0;
    record["BakiakMainScore"] = 12840;
    record["BakiakBestScore"] = 20315;
    record["TebakKataMainScore"] = 700;
    record["TebakKataBestScore"] = 1450;
    record["JarumBotolMainScore"] = 38;
    record["JarumBotolBestScore"] = 61;
    record["BalapKarungMainScore"] = 9400;
    record["BalapKarungBestScore"] = 15020;
    record["BakiakTutorial"] = true;
    record["BalapKarungTutorial"] = true;
    record["UseSound"] = true;
    record["UseVibrate"] = false;
    std::string text = record.dump(1);
    // Trailing spaces are valid JSON whitespace, so the padding brings a short record up to 600
    // bytes and leaves it readable. A longer text keeps its length, as resize would otherwise cut
    // it.
    text.resize(std::max<std::size_t>(text.size(), 600), ' ');
    return text;
}

// A fresh store in its own temporary folder, removed when the benchmark ends.
class BenchStore {
public:
    BenchStore() {
        // Shared by all stores of the process, so two made within one clock tick still get
        // different folders.
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        folder_ =
            std::filesystem::temp_directory_path() /
            ("tavoro-storage-bench-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
        store_.Open(folder_);
    }
    ~BenchStore() {
        store_.Close();
        // With the error code a failed removal is not thrown, which inside a destructor would end
        // the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PreferencesStore& store() { return store_; }

private:
    std::filesystem::path folder_;
    PreferencesStore store_;
};

double Percentile95(const std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from zero: for 20 samples ceil(19) - 1 = 18, the second largest.
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * sorted.size())) - 1;
    return sorted[std::min(rank, sorted.size() - 1)];
}

void BM_SetSaveRecord(benchmark::State& state) {
    BenchStore bench;
    // The coin counts differ and the loop alternates between the texts, so no write repeats the
    // value already stored.
    const std::string texts[] = {SaveRecordText(100), SaveRecordText(101)};
    state.counters["bytes"] = static_cast<double>(texts[0].size());
    int i = 0;
    for (auto _ : state) {
        if (!bench.store().SetString("GameData", texts[i++ & 1])) {
            state.SkipWithError("the store refused the write");
            break;
        }
    }
}

void BM_SetThenGetSaveRecord(benchmark::State& state) {
    BenchStore bench;
    const std::string texts[] = {SaveRecordText(100), SaveRecordText(101)};
    int i = 0;
    for (auto _ : state) {
        bench.store().SetString("GameData", texts[i++ & 1]);
        std::optional<std::string> back = bench.store().GetString("GameData");
        benchmark::DoNotOptimize(back);
        if (!back) {
            state.SkipWithError("the stored record could not be read back");
            break;
        }
    }
}

BENCHMARK(BM_SetSaveRecord)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetThenGetSaveRecord)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
