// One headless frame of a busy scene, and how many heap allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

std::atomic<long long> allocations{0};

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
        const long long before = allocations.load();
        backend.RunFrame();
        total += allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// GCC cannot see that these replacements pair malloc with free, and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
