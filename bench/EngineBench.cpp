// One headless frame of a busy scene, and how many heap allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

class Spinner : public Component {
public:
    void Update() override { transform()->Rotate({0, 90.0f * Time::deltaTime(), 0}); }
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
    backend.RunFrames(3);
    for (auto _ : state) backend.RunFrame();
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

}  // namespace

BENCHMARK_MAIN();
