// What a sack-race frame costs on the longest level with every wall standing and both racers
// hopping, what one physics step costs while every brick of that level tumbles, what a level
// build costs, how many heap allocations a steady frame makes, and what the bot costs beside
// the game it plays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/GameData.h"
#include "games/balapkarung/AI.h"
#include "games/balapkarung/BalapKarungBot.h"
#include "games/balapkarung/BricksMaker.h"
#include "games/balapkarung/LevelManager.h"
#include "games/balapkarung/Player.h"
#include "games/balapkarung/scene/BalapKarungScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "tests/support/Harness.h"

namespace {

using Tavoro::BalapKarung::BricksMaker;
using Tavoro::BalapKarung::LevelData;
using Tavoro::BalapKarung::LevelManager;
using Tavoro::BalapKarung::LevelSet;

// The shipped levels, with the longest one first so that a fresh record builds it.
LevelSet LongestLevelFirst() {
    LevelSet levels = Tavoro::BalapKarung::LoadLevelSet(Tavoro::BalapKarung::LevelFolder()).levels;
    std::vector<LevelData> all = levels.staticLevels;
    all.insert(all.end(), levels.repeatableLevels.begin(), levels.repeatableLevels.end());
    levels.staticLevels = {
        *std::max_element(all.begin(), all.end(),
                          [](const auto& a, const auto& b) { return a.finishZ < b.finishZ; })};
    return levels;
}

// The sack-race scene on the longest level, running headless in the tests' harness: a
// temporary data folder, the fake services, the log kept aside.
class RaceBenchScene {
public:
    explicit RaceBenchScene(float frameTime) : harness_(frameTime), backend_(harness_.backend) {
        harness_.engine.scenes().SetSceneList(
            {{"BalapKarung", [levels = LongestLevelFirst()] { BuildBalapKarungScene(levels); }}});
        harness_.engine.LoadScene(0);
        GameData::Main->BalapKarungTutorial = true;
    }

    LevelManager& level() const { return *FindObjectOfType<LevelManager>(); }

    // A fresh build, both racers started and the player leaned 60 degrees by a held drag.
    void StartRun() {
        backend_.Release(press_);
        backend_.RunFrame();
        level().Restart(false);
        backend_.Press(press_);
        backend_.RunFrame();
        backend_.Move(press_ - Vector2(static_cast<float>(Screen::width()) / 8.0f, 0.0f));
        backend_.RunFrame();
    }
    // Both racers still hop and no wall has come down.
    bool EveryWallStanding() const {
        const std::vector<BricksMaker*> walls = FindObjectsOfType<BricksMaker>();
        return level().MainPlayer->IsPlaying && level().MainAI->IsPlaying &&
               std::none_of(walls.begin(), walls.end(), [](auto* w) { return w->Destroyed; });
    }
    int ReleaseEveryWall() const {
        int bricks = 0;
        for (BricksMaker* wall : FindObjectsOfType<BricksMaker>()) {
            wall->Destroy();
            bricks += wall->transform()->childCount();
        }
        return bricks;
    }
    void RunFrame() { backend_.RunFrame(); }

private:
    Harness harness_;
    HeadlessBackend& backend_;
    Vector2 press_{180, 300};
};

void BM_BalapKarungFrameEveryWallStanding(benchmark::State& state) {
    RaceBenchScene scene(1.0f / 60.0f);
    scene.StartRun();
    for (auto _ : state) {
        scene.RunFrame();
        if (!scene.EveryWallStanding()) {
            state.PauseTiming();
            scene.StartRun();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BalapKarungFrameEveryWallStanding)->Unit(benchmark::kMicrosecond);

// A frame of 0.02 s is exactly one physics step; the bricks are let fall afresh every half
// second, so they are always tumbling.
void BM_BalapKarungStepEveryBrickTumbling(benchmark::State& state) {
    RaceBenchScene scene(0.02f);
    int steps = 0;
    int bricks = 0;
    for (auto _ : state) {
        if (steps++ % 25 == 0) {
            state.PauseTiming();
            scene.StartRun();
            bricks = scene.ReleaseEveryWall();
            state.ResumeTiming();
        }
        scene.RunFrame();
    }
    state.counters["bricks"] = static_cast<double>(bricks);
}
BENCHMARK(BM_BalapKarungStepEveryBrickTumbling)->Unit(benchmark::kMicrosecond);

void BM_BalapKarungBuildLongestLevel(benchmark::State& state) {
    RaceBenchScene scene(1.0f / 60.0f);
    for (auto _ : state) {
        scene.level().Restart(false);
        state.PauseTiming();
        // Frees what the previous build left behind, as the end of a frame does.
        scene.RunFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_BalapKarungBuildLongestLevel)->Unit(benchmark::kMillisecond);

// What a player waits for between levels: the build, and the frame after it, which frees the
// old level and starts everything the new one made (the spectators dress themselves there).
void BM_BalapKarungBuildAndNextFrame(benchmark::State& state) {
    RaceBenchScene scene(1.0f / 60.0f);
    for (auto _ : state) {
        scene.level().Restart(false);
        scene.RunFrame();
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_BalapKarungBuildAndNextFrame)->Unit(benchmark::kMillisecond);

// Frames in which the racers only hop: no coin, gate, wall or finish is touched.
void BM_BalapKarungSteadyFrameAllocations(benchmark::State& state) {
    RaceBenchScene scene(1.0f / 60.0f);
    scene.StartRun();
    std::size_t counted = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const int coins = scene.level().CollectedCoin;
        const std::size_t before = AllocationCount::Count();
        scene.RunFrame();
        const std::size_t made = AllocationCount::Count() - before;
        if (scene.EveryWallStanding() && scene.level().CollectedCoin == coins) {
            counted += made;
            ++frames;
        } else {
            state.PauseTiming();
            scene.StartRun();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_BalapKarungSteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The shipped levels from a fresh record under the game's own bot, 20,000 frames at 60 a
// second: the bot's time before each frame of a race in progress over the game's frame.
void BM_BalapKarungBotOverItsGame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Harness harness(1.0f / 60.0f);
        harness.engine.scenes().SetSceneList({{"BalapKarung", [] { BuildBalapKarungScene(); }}});
        harness.engine.LoadScene(0);
        Tavoro::BalapKarung::BalapKarungBot bot(harness.engine.input());
        double botMicroseconds = 0.0;
        double gameMicroseconds = 0.0;
        int racingFrames = 0;
        for (int frame = 0; frame < 20000; ++frame) {
            const Tavoro::BalapKarung::Player* racer =
                FindObjectOfType<LevelManager>()->MainPlayer.Get();
            const bool racing = racer && racer->IsPlaying;
            const Clock::time_point start = Clock::now();
            bot.BeforeFrame();
            const Clock::time_point botDone = Clock::now();
            harness.backend.RunFrame();
            const Clock::time_point frameDone = Clock::now();
            if (!racing) continue;
            ++racingFrames;
            botMicroseconds += Microseconds(botDone - start);
            gameMicroseconds += Microseconds(frameDone - botDone);
        }
        const double frames = std::max(racingFrames, 1);
        state.counters["levels"] = static_cast<double>(bot.reports().size());
        state.counters["game_us"] = gameMicroseconds / frames;
        state.counters["bot_us"] = botMicroseconds / frames;
        state.counters["bot_over_game"] = botMicroseconds / gameMicroseconds;
    }
}
BENCHMARK(BM_BalapKarungBotOverItsGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
