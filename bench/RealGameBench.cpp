// The real program's Bakiak as `tavoro --headless --scene 2 --autoplay` plays it: the desktop
// services (the test ads among them), the scene list and the game's own bot. Counts the heap
// allocations (C++ and C, Bullet's among them) of 1,000 steady frames of a level in progress,
// and what the bot costs per frame beside the game it plays. A frame is steady when nothing
// was made, destroyed, switched on or off or moved in the hierarchy in it or in the two frames
// before: what a change sets off in physics waits for the next fixed step, which at 60 frames
// a second can come two frames later.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "app/AutoplayDriver.h"
#include "app/GameSession.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PreferencesStore.h"
#include "scenes/GameRegistry.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kSteadyFrames = 1000;
constexpr int kMostFrames = 60 * 60 * 10;
constexpr int kSettlingFrames = 2;

using Clock = std::chrono::steady_clock;

const GameEntry& Bakiak() {
    const auto& games = RegisteredGames();
    return *std::find_if(games.begin(), games.end(),
                         [](const GameEntry& game) { return game.id == "bakiak"; });
}

bool LevelInProgress() {
    const auto* level = FindObjectOfType<Tavoro::Bakiak::LevelManager>();
    const auto* player = level ? level->MainPlayer.Get() : nullptr;
    return player && player->isPlaying;
}

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Tally {
    std::vector<double> steadyAllocations;
    double gameMicroseconds = 0.0;
    double botMicroseconds = 0.0;
    std::size_t botAllocations = 0;
    std::size_t inProgressAllocations = 0;
    int inProgressFrames = 0;
};

// Plays until enough steady frames of a level in progress were seen.
Tally Play() {
    TempFolder folder;
    Log::SetSink([](LogLevel, std::string_view) {});
    Tally tally;
    {
        CommandLine options;
        options.headless = options.autoplay = true;
        options.seed = 1;
        options.dataDir = folder.path().string();
        options.scene = Bakiak().sceneIndex;
        GameSession session(options, std::make_unique<RecordingAudioDevice>());
        session.LoadScene(options.scene);
        HeadlessBackend backend(session.engine, options.dt);
        AutoplayDriver bot(session.engine.input(), Bakiak());
        World& world = session.engine.world();
        int unchangedFrames = 0;
        for (int frame = 0; frame < kMostFrames &&
                            static_cast<int>(tally.steadyAllocations.size()) < kSteadyFrames;
             ++frame) {
            const bool inProgress = LevelInProgress();
            const std::uint64_t version = world.structureVersion();
            const std::size_t atStart = AllocationCount::Count();
            const Clock::time_point start = Clock::now();
            bot.BeforeFrame();
            const std::size_t afterBot = AllocationCount::Count();
            const Clock::time_point botDone = Clock::now();
            backend.RunFrame();
            const std::size_t afterFrame = AllocationCount::Count();
            const Clock::time_point frameDone = Clock::now();
            const bool changed = world.structureVersion() != version;
            unchangedFrames = changed ? 0 : unchangedFrames + 1;
            if (!inProgress || !LevelInProgress()) continue;
            ++tally.inProgressFrames;
            tally.botMicroseconds += Microseconds(botDone - start);
            tally.gameMicroseconds += Microseconds(frameDone - botDone);
            tally.botAllocations += afterBot - atStart;
            tally.inProgressAllocations += afterFrame - afterBot;
            if (unchangedFrames > kSettlingFrames) {
                tally.steadyAllocations.push_back(static_cast<double>(afterFrame - afterBot));
            }
        }
    }
    PreferencesStore::CloseMain();
    Log::SetSink({});
    return tally;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

void BM_RealBakiakUnderItsBot(benchmark::State& state) {
    for (auto _ : state) {
        const Tally tally = Play();
        const double frames = std::max(tally.inProgressFrames, 1);
        state.counters["steady_frames"] = static_cast<double>(tally.steadyAllocations.size());
        state.counters["steady_allocs_median"] = Median(tally.steadyAllocations);
        state.counters["steady_allocs_mean"] = Mean(tally.steadyAllocations);
        state.counters["frame_allocs_mean"] =
            static_cast<double>(tally.inProgressAllocations) / frames;
        state.counters["game_us"] = tally.gameMicroseconds / frames;
        state.counters["bot_us"] = tally.botMicroseconds / frames;
        state.counters["bot_allocs"] = static_cast<double>(tally.botAllocations) / frames;
        state.counters["bot_over_game"] = tally.botMicroseconds / tally.gameMicroseconds;
    }
}
BENCHMARK(BM_RealBakiakUnderItsBot)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kSceneFrames = 60 * 60;
constexpr int kFirstSecond = 60;

// Every frame of a minute of the scene after its first second, as `tavoro --headless --scene N
// --autoplay` plays it (the games under their bots; the hub and the shop left alone, as the hub's
// bot would leave for a game), and those of them that are steady.
struct SceneTally {
    std::vector<double> allocations;
    std::vector<double> steadyAllocations;
    std::size_t clipDecodingAllocations = 0;  // FFmpeg's, left out of the counts above
};

SceneTally PlayScene(int sceneIndex) {
    TempFolder folder;
    Log::SetSink([](LogLevel, std::string_view) {});
    SceneTally tally;
    {
        CommandLine options;
        options.headless = true;
        options.autoplay = GameAtScene(sceneIndex) != nullptr;
        options.dataDir = folder.path().string();
        options.scene = sceneIndex;
        GameSession session(options, std::make_unique<RecordingAudioDevice>());
        session.LoadScene(options.scene);
        HeadlessBackend backend(session.engine, options.dt);
        const GameEntry* game = GameAtScene(sceneIndex);
        AutoplayDriver bot(session.engine.input(), game ? *game : RegisteredGames().front());
        World& world = session.engine.world();
        int unchangedFrames = 0;
        for (int frame = 0; frame < kSceneFrames; ++frame) {
            if (options.autoplay) bot.BeforeFrame();
            const std::uint64_t version = world.structureVersion();
            const std::size_t before = AllocationCount::Count();
            const std::size_t decodedBefore = AllocationCount::InClipDecoding();
            backend.RunFrame();
            const std::size_t decoded = AllocationCount::InClipDecoding() - decodedBefore;
            const double made = static_cast<double>(AllocationCount::Count() - before - decoded);
            unchangedFrames = world.structureVersion() != version ? 0 : unchangedFrames + 1;
            if (frame < kFirstSecond) continue;
            tally.clipDecodingAllocations += decoded;
            tally.allocations.push_back(made);
            if (unchangedFrames > kSettlingFrames) tally.steadyAllocations.push_back(made);
        }
    }
    PreferencesStore::CloseMain();
    Log::SetSink({});
    return tally;
}

void BM_SceneFrameAllocations(benchmark::State& state) {
    for (auto _ : state) {
        const SceneTally tally = PlayScene(static_cast<int>(state.range(0)));
        state.counters["frames"] = static_cast<double>(tally.allocations.size());
        state.counters["allocs_median"] = Median(tally.allocations);
        state.counters["allocs_mean"] = Mean(tally.allocations);
        state.counters["allocs_max"] =
            *std::max_element(tally.allocations.begin(), tally.allocations.end());
        state.counters["steady_frames"] = static_cast<double>(tally.steadyAllocations.size());
        state.counters["steady_allocs_median"] = Median(tally.steadyAllocations);
        state.counters["steady_allocs_mean"] = Mean(tally.steadyAllocations);
        state.counters["clip_decoding_allocs_mean"] =
            static_cast<double>(tally.clipDecodingAllocations) /
            static_cast<double>(tally.allocations.size());
    }
}
// The hub, Bakiak, the shop, Balap Karung, Paku Botol and Tebak Kata, by their scene numbers.
BENCHMARK(BM_SceneFrameAllocations)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
