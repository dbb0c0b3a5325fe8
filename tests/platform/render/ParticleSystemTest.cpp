/*
 * Steps particle systems under a headless backend and checks when they emit, how their particles
 * move and age, and when they stop. A test sets the public fields, calls Play, runs a counted
 * number of frames and reads the particles and the clock. Particles emitted during a frame stay at
 * age 0 until the next one, so after n frames a first burst is n - 1 frames old; the expected
 * counts and ages lean on this.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

// A frame of 1/8 s keeps sums of times and emission counts exact in floats.
constexpr float kFrame = 0.125f;

// A burst of confetti: emits only at the start of each cycle, never over time.
void MakeBurst(ParticleSystem* ps, int count) {
    ps->rateOverTime = 0.0f;
    ps->burstCount = count;
    ps->startSpeed = 4.0f;
    // Ten seconds is 80 frames, longer than any test here runs, so a burst's particles stay
    // countable unless the test shortens this.
    ps->startLifetime = 10.0f;
}

ParticleSystem* MakeSystem(bool playOnAwake = false) {
    GameObject* go = GameObject::Create("Confetti");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    // Set after AddComponent, yet in time: the flag takes effect no earlier than the first frame.
    ps->playOnAwake = playOnAwake;
    return ps;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessBackend backend{engine, kFrame};
};

TEST_F(ParticleSystemTest, PlayOnAwakeDecidesWhetherItStartsByItself) {
    GameObject* go = GameObject::Create("Auto");
    ParticleSystem* automatic = go->AddComponent<ParticleSystem>();
    ParticleSystem* manual = MakeSystem(false);
    backend.RunFrame();
    EXPECT_TRUE(automatic->isPlaying());
    backend.RunFrame();
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_EQ(manual->particleCount(), 0);
    EXPECT_GT(automatic->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ABurstLeavesTheEmitterInsideItsCone) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 12);
    ps->coneAngle = 30.0f;
    ps->startColor = Color::yellow();
    ps->startSize = 0.25f;
    ps->transform()->SetPosition({1, 2, 3});
    ps->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    ps->Play();
    backend.RunFrame();
    ASSERT_EQ(ps->particleCount(), 12);
    // The turn of 90 degrees takes the object's up away from the world's, so a cone that ignored
    // the rotation would fail the angle check.
    const Vector3 axis = ps->transform()->up();
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
        EXPECT_NEAR(p.velocity.magnitude(), 4.0f, 1e-4f);
        EXPECT_LE(Vector3::Angle(axis, p.velocity), 30.0f + 1e-2f);
        EXPECT_EQ(p.color, Color::yellow());
        EXPECT_FLOAT_EQ(p.size, 0.25f);
        EXPECT_FLOAT_EQ(p.age, 0.0f);
    }
    backend.RunFrame();
    for (const Particle& p : ps->particles()) {
        EXPECT_TRUE(Near(p.position, Vector3(1, 2, 3) + p.velocity * kFrame));
        EXPECT_FLOAT_EQ(p.age, kFrame);
    }
}

TEST_F(ParticleSystemTest, EmitsAtItsRateOverTime) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // The expected count is the whole part of rate * frames / 8. A rate of 2 has gathered 0.75
    // after three frames, so nothing is out yet, and the fourth brings the carried fraction to 1.
    // A negative rate emits nothing, like zero.
    for (const Case& c : {Case{8, 1, 1}, Case{10, 8, 10}, Case{2, 3, 0}, Case{2, 4, 1},
                          Case{0, 8, 0}, Case{-5, 8, 0}}) {
        ParticleSystem* ps = MakeSystem();
        ps->rateOverTime = c.rate;
        ps->startLifetime = 100.0f;
        ps->Play();
        backend.RunFrames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " for " << c.frames;
        Destroy(ps->gameObject());
    }
}

// A delayed system plays from Play but holds its burst and its stream until the delay is over,
// and a second Play waits again.
TEST_F(ParticleSystemTest, AStartDelayHoldsTheFirstEmission) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 5);
    ps->rateOverTime = 8.0f;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startDelay = 0.5f;
    for (int round = 0; round < 2; ++round) {
        ps->Play();
        // The delay of 0.5 s is four frames. The fifth emits the burst of 5 plus 8 * 0.125 = 1
        // from the stream, so 6.
        backend.RunFrames(4);
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), 0) << "round " << round;
        backend.RunFrame();
        EXPECT_EQ(ps->particleCount(), 6) << "round " << round;
        ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 5);
    ps->startLifetime = 0.5f;
    ps->loop = false;
    ps->duration = 0.25f;
    ps->Play();
    // After four frames the burst is 3 * 0.125 = 0.375 s old and alive, while the 0.25 s cycle is
    // over, so the system plays without emitting. The fifth frame brings the age to the lifetime
    // of 0.5, and with the last particle gone the system stops.
    backend.RunFrames(4);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    backend.RunFrame();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a finished one-shot stops by itself";
}

TEST_F(ParticleSystemTest, ALoopingSystemBurstsAtEveryCycle) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 3);
    ps->duration = 0.5f;
    ps->Play();
    // Four frames fill the 0.5 s cycle and the clock wraps to 0, but the next burst waits for the
    // frame after. Bursts fall in frames 1, 5 and 9, giving 3, 6 and 9 particles.
    backend.RunFrames(4);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    backend.RunFrame();
    EXPECT_EQ(ps->particleCount(), 6);
    backend.RunFrames(4);
    EXPECT_EQ(ps->particleCount(), 9);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayRestarts) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 4);
    ps->Play();
    backend.RunFrames(3);
    EXPECT_FLOAT_EQ(ps->time(), 3 * kFrame);

    ps->Play();
    EXPECT_FLOAT_EQ(ps->time(), 3 * kFrame) << "Play while playing changes nothing";
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    backend.RunFrames(2);
    EXPECT_EQ(ps->particleCount(), 4) << "particles already out live on";

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    backend.RunFrame();
    EXPECT_EQ(ps->particleCount(), 8);

    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    backend.RunFrames(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Builds its own engine for each run, and seeds after the setup but before the first frame, ahead
// of any emission. The particles are returned by value, so they outlive the engine, which ends
// with the function.
std::vector<Particle> RunSeeded(std::uint32_t seed) {
    Engine engine;
    HeadlessBackend backend{engine, kFrame};
    Random::InitState(seed);
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 16.0f;
    ps->burstCount = 5;
    ps->shapeRadius = 0.5f;
    ps->coneAngle = 60.0f;
    ps->gravityModifier = 0.5f;
    ps->Play();
    backend.RunFrames(12);
    return ps->particles();
}

TEST(ParticleSystemSeedTest, AFixedSeedReplaysTheSameParticles) {
    const std::vector<Particle> first = RunSeeded(42);
    const std::vector<Particle> again = RunSeeded(42);
    const std::vector<Particle> other = RunSeeded(43);
    // Five from the burst, and 16 per second over 12 frames, which is 1.5 s, for 24 more.
    ASSERT_EQ(first.size(), 5u + 24u);
    ASSERT_EQ(again.size(), first.size());
    bool anyDiffers = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared without a tolerance, since the same seed must give the very same floats, not
        // close ones.
        EXPECT_EQ(first[i].position.x, again[i].position.x);
        EXPECT_EQ(first[i].position.y, again[i].position.y);
        EXPECT_EQ(first[i].position.z, again[i].position.z);
        EXPECT_EQ(first[i].velocity.y, again[i].velocity.y);
        EXPECT_EQ(first[i].age, again[i].age);
        anyDiffers = anyDiffers || first[i].position != other[i].position;
    }
    EXPECT_TRUE(anyDiffers);
}

TEST_F(ParticleSystemTest, GravityPullsAndColourFollowsTheLifetimeGradient) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 1);
    ps->startSpeed = 0.0f;
    ps->startLifetime = 1.0f;
    ps->gravityModifier = 2.0f;
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->colorOverLifetime.SetKeys({{Color::white(), 0}, {Color::black(), 1}}, {{1, 0}, {0, 1}});
    ps->Play();
    // Five frames age the particle by four steps, 0.5 s. Gravity then gives -9.81 * 2 * 0.5 =
    // -9.81 on y. Halfway through the 1 s life the gradient is mid grey with alpha 0.5, which
    // multiplies the start colour (1, 0.5, 0, 1) to (0.5, 0.25, 0, 0.5).
    backend.RunFrames(5);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_FLOAT_EQ(p.age, 0.5f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 2.0f * 0.5f, 1e-4f);
    EXPECT_EQ(p.color, Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(p.startColor, Color(1, 0.5f, 0, 1));
}

// Particles live in the world: moving the emitter leaves those already out behind.
TEST_F(ParticleSystemTest, MovingTheEmitterLeavesParticlesBehind) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 2);
    ps->startSpeed = 0.0f;
    ps->Play();
    backend.RunFrame();
    ps->transform()->SetPosition({0, 0, 50});
    // The newcomer goes behind the two from the burst, so index 2 is the one that starts at z 50.
    ps->Emit(1);
    backend.RunFrame();
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_EQ(ps->particles()[0].position, Vector3::zero());
    EXPECT_EQ(ps->particles()[2].position, Vector3(0, 0, 50));
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 30);
    ps->maxParticles = 20;
    ps->Play();
    backend.RunFrame();
    EXPECT_EQ(ps->particleCount(), 20);
    // The cap covers direct Emit calls as well as bursts: 30 asked for leaves 20, and 5 more add
    // nothing.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, APausedGameFreezesTheEffect) {
    ParticleSystem* ps = MakeSystem();
    MakeBurst(ps, 3);
    ps->Play();
    backend.RunFrame();
    const std::vector<Particle> before = ps->particles();
    // At a time scale of 0 frames still run but bring no time, so positions, ages and the system's
    // clock must stay where the first frame left them.
    Time::SetTimeScale(0.0f);
    backend.RunFrames(10);
    ASSERT_EQ(ps->particleCount(), 3);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_FLOAT_EQ(ps->particles()[i].age, 0.0f);
    }
    EXPECT_FLOAT_EQ(ps->time(), kFrame);
}

}  // namespace
