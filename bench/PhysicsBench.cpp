// A thousand physics steps of a road world, through the engine (Bullet, transform sync and
// event delivery) and on bare Bullet, and how the two compare at 50, 200 and 1,000 bodies,
// in CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/internal/BareBulletScene.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

constexpr int kSteps = 1000;
constexpr int kRoadsLayer = 8;
const Vector3 kPieceSize(4.0f, 0.5f, 2.0f);
const Vector3 kBoxSize(0.8f, 0.8f, 0.8f);
constexpr float kBallRadius = 0.4f;

long long eventsHeard = 0;

// What the game's bodies do with contacts at the least: notice them.
class ContactCounter : public Component {
public:
    void OnCollisionEnter(const Collision&) override { ++eventsHeard; }
    void OnCollisionStay(const Collision&) override { ++eventsHeard; }
    void OnCollisionExit(const Collision&) override { ++eventsHeard; }
};

// Road pieces end to end along +Z with their tops at y = 0. Bodies alternate: boxes resting,
// boxes sliding forward until friction stops them, and balls rolling down the road.
struct Layout {
    static Vector3 PieceCenter(int i) { return Vector3(0, -0.5f * kPieceSize.y, kPieceSize.z * i); }
    static bool IsBall(int i) { return i % 2 == 1; }
    static Vector3 BodyCenter(int i) {
        const float half = IsBall(i) ? kBallRadius : 0.5f * kBoxSize.y;
        return Vector3(1.2f * (i % 3) - 1.2f, half, 6.0f * i);
    }
    static Vector3 BodyVelocity(int i) {
        if (IsBall(i)) return Vector3(0, 0, 3);
        return i % 4 == 0 ? Vector3::zero() : Vector3(0, 0, 2);
    }
};

// Enough road for every body: they start 6 m apart.
int RoadPieces(int bodies) {
    return std::max(200, bodies * 3 + 10);
}

void BuildEngineWorld(int bodies) {
    LayerMask::SetLayerName(kRoadsLayer, "Roads");
    for (int i = 0; i < RoadPieces(bodies); ++i) {
        GameObject* piece = GameObject::Create("road");
        piece->SetLayer(kRoadsLayer);
        piece->transform()->SetPosition(Layout::PieceCenter(i));
        piece->AddComponent<BoxCollider>()->SetSize(kPieceSize);
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject* body = GameObject::Create("body");
        body->transform()->SetPosition(Layout::BodyCenter(i));
        if (Layout::IsBall(i)) {
            body->AddComponent<SphereCollider>()->SetRadius(kBallRadius);
        } else {
            body->AddComponent<BoxCollider>()->SetSize(kBoxSize);
        }
        body->AddComponent<Rigidbody>()->SetVelocity(Layout::BodyVelocity(i));
        body->AddComponent<ContactCounter>();
    }
}

void BuildBareWorld(BareBulletScene& scene, int bodies) {
    for (int i = 0; i < RoadPieces(bodies); ++i) {
        scene.AddStaticBox(Layout::PieceCenter(i), kPieceSize);
    }
    for (int i = 0; i < bodies; ++i) {
        if (Layout::IsBall(i)) {
            scene.AddSphere(Layout::BodyCenter(i), kBallRadius, 1.0f, Layout::BodyVelocity(i));
        } else {
            scene.AddBox(Layout::BodyCenter(i), kBoxSize, 1.0f, Layout::BodyVelocity(i));
        }
    }
}

// The thread's CPU time: on a loaded machine it counts the work, not the waits for a core.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One run of the steps through the engine, timed from after the world is built and in Bullet,
// as the bare world is when its steps begin.
double EngineRunSeconds(int bodies) {
    std::optional<Engine> engine;
    engine.emplace();
    HeadlessBackend backend(*engine, 0.02f);
    BuildEngineWorld(bodies);
    PhysicsWorld::Get().Prepare();
    const double start = CpuSeconds();
    backend.RunFrames(kSteps);
    const double elapsed = CpuSeconds() - start;
    engine.reset();
    return elapsed;
}

// The physics step alone, as the engine's fixed step calls it: Prepare, Bullet, the poses back
// into the transforms, the contact pairs and their events; none of the frame around it.
double StepRunSeconds(int bodies) {
    std::optional<Engine> engine;
    engine.emplace();
    HeadlessBackend backend(*engine, 0.02f);
    BuildEngineWorld(bodies);
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Prepare();
    const double start = CpuSeconds();
    for (int i = 0; i < kSteps; ++i) world.Step(0.02f);
    const double elapsed = CpuSeconds() - start;
    engine.reset();
    return elapsed;
}

double BareRunSeconds(int bodies) {
    BareBulletScene scene;
    BuildBareWorld(scene, bodies);
    const double start = CpuSeconds();
    for (int i = 0; i < kSteps; ++i) scene.Step(0.02f);
    const double elapsed = CpuSeconds() - start;
    benchmark::DoNotOptimize(scene.Position(0));
    return elapsed;
}

void BM_EngineStep1000(benchmark::State& state) {
    eventsHeard = 0;
    const int bodies = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(EngineRunSeconds(bodies));
    state.counters["events_per_step"] =
        static_cast<double>(eventsHeard) / static_cast<double>(state.iterations() * kSteps);
}
BENCHMARK(BM_EngineStep1000)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareBulletStep1000(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(BareRunSeconds(bodies));
}
BENCHMARK(BM_BareBulletStep1000)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Engine frames (each one physics step) against bare Bullet, both in each iteration, so the
// ratio compares runs made under the same conditions. The
// iteration time is the CPU time of both; run with --benchmark_repetitions and read the
// medians of the ratio.
void BM_EngineOverBareBullet(benchmark::State& state) {
    double engineSeconds = 0.0;
    double bareSeconds = 0.0;
    const int bodies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double e = EngineRunSeconds(bodies);
        const double b = BareRunSeconds(bodies);
        engineSeconds += e;
        bareSeconds += b;
        state.SetIterationTime(e + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = 1000.0 * engineSeconds / n;
    state.counters["bullet_ms"] = 1000.0 * bareSeconds / n;
    state.counters["ratio"] = engineSeconds / bareSeconds;
}
// The same with the physics step alone on the engine's side.
void BM_PhysicsStepOverBareBullet(benchmark::State& state) {
    double stepSeconds = 0.0;
    double bareSeconds = 0.0;
    const int bodies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double e = StepRunSeconds(bodies);
        const double b = BareRunSeconds(bodies);
        stepSeconds += e;
        bareSeconds += b;
        state.SetIterationTime(e + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["step_ms"] = 1000.0 * stepSeconds / n;
    state.counters["bullet_ms"] = 1000.0 * bareSeconds / n;
    state.counters["ratio"] = stepSeconds / bareSeconds;
}
BENCHMARK(BM_PhysicsStepOverBareBullet)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EngineOverBareBullet)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
