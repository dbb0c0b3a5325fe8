// One headless frame of a busy scene, how many heap allocations a steady frame makes, and the
// frame after one change of a big level's hierarchy.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

// Gives every object a transform change in each frame, so the measured frame has real update work
// to do.
class Spinner : public Component {
public:
    // Scaled by the frame time: at 1/60 s a frame the turn is 1.5 degrees.
    void Update() override { transform()->Rotate({0, 90.0f * Time::deltaTime(), 0}); }
};

// A frame call as light as one can be, so the frame shows what the engine does around it.
class Counter : public Component {
public:
    void Update() override { ++updates_; }

private:
    long long updates_ = 0;
};

void BuildObjects(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject::Create("spinner")->AddComponent<Spinner>();
    }
}

void BM_HeadlessFrame10kObjects(benchmark::State& state) {
    Engine engine;
    HeadlessBackend backend(engine, 1.0f / 60.0f);
    BuildObjects(10000);
    // Untimed frames first, so that one-off start-up work stays out of the figures.
    backend.RunFrames(3);
    for (auto _ : state) backend.RunFrame();
    // Must match the count built above, since it makes the reported rate objects per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HeadlessFrame10kObjects)->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
    Engine engine;
    HeadlessBackend backend(engine, 1.0f / 60.0f);
    BuildObjects(10000);
    backend.RunFrames(3);
    long long total = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = static_cast<long long>(AllocationCount::Count());
        backend.RunFrame();
        total += static_cast<long long>(AllocationCount::Count()) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->Unit(benchmark::kMicrosecond);

// A level of 2,400 objects as the runners build theirs: 60 pieces of 39 parts each, every
// third part counting its frames. Each frame one part is picked up (destroyed) and one put down
// elsewhere, as a coin taken and an effect made are: the frame orders follow both.
void BM_FrameAfterOneChangeInALevel(benchmark::State& state) {
    constexpr int kPieces = 60;
    constexpr int kParts = 39;
    Engine engine;
    HeadlessBackend backend(engine, 1.0f / 60.0f);
    Transform* level = GameObject::Create("level")->transform();
    std::vector<Transform*> pieces;
    for (int p = 0; p < kPieces; ++p) {
        pieces.push_back(GameObject::Create("piece", level)->transform());
        for (int i = 0; i < kParts; ++i) {
            GameObject* part = GameObject::Create("part", pieces.back());
            if (i % 3 == 0) part->AddComponent<Counter>();
        }
    }
    backend.RunFrames(3);
    std::size_t next = 0;
    for (auto _ : state) {
        Transform* piece = pieces[next++ % pieces.size()];
        Destroy(piece->GetChild(0)->gameObject());
        GameObject::Create("part", piece)->AddComponent<Counter>();
        backend.RunFrame();
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_FrameAfterOneChangeInALevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
