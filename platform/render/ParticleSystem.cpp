/*
 * Drives the effect one frame at a time. Play arms a cycle; Update then ages, culls and moves the
 * particles already out before it counts down the delay or emits, so a particle born in an Update
 * first moves in the next one. Burst and rate both go through Emit, which holds the count to
 * maxParticles, and EndCycleIfDone either arms the next cycle or ends emission. Simulation does
 * not look at playing_, so particles left out by Stop keep moving.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

constexpr Vector3 kGravity(0.0f, -9.81f, 0.0f);

}  // namespace

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    burstPending_ = true;
    time_ = 0.0f;
    delayLeft_ = startDelay;
    emissionDebt_ = 0.0f;
    // Room for as many as can be alive together, so the frames of the effect allocate nothing.
    const float alive = static_cast<float>(burstCount) +
                        std::ceil(Mathf::Max(rateOverTime, 0.0f) * Mathf::Max(startLifetime, 0.0f));
    particles_.reserve(static_cast<std::size_t>(
        std::clamp(static_cast<int>(alive) + 1, 0, std::max(maxParticles, 0))));
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    burstPending_ = false;
    time_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Emit(int count) {
    const int room = maxParticles - particleCount();
    for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(Spawn());
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    Simulate(dt);
    if (emitting_ && delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
    } else if (emitting_) {
        if (burstPending_) Emit(burstCount);
        burstPending_ = false;
        EmitOverTime(dt);
        EndCycleIfDone();
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) p.age += dt;
    // Culling comes before the colour step: what stays has age below lifetime, so the division
    // there is by a positive lifetime and its result stays under 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    const Vector3 gravity = kGravity * gravityModifier;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime);
    }
}

void ParticleSystem::EmitOverTime(float dt) {
    time_ += dt;
    // At 10 per second and 1/60 s frames the debt grows by about 0.167, so a particle falls due
    // roughly every sixth frame.
    emissionDebt_ += Mathf::Max(rateOverTime, 0.0f) * dt;
    const float due = std::floor(emissionDebt_);
    emissionDebt_ -= due;
    Emit(static_cast<int>(due));
}

void ParticleSystem::EndCycleIfDone() {
    if (time_ < duration) return;
    if (loop && duration > 0.0f) {
        // Keeps the overshoot so cycles do not drift: 5.01 s into a 5 s cycle becomes 0.01 s. The
        // burst armed here goes out in the next Update.
        time_ = std::fmod(time_, duration);
        burstPending_ = true;
    } else {
        time_ = Mathf::Max(duration, 0.0f);
        emitting_ = false;
    }
}

Particle ParticleSystem::Spawn() const {
    Particle p;
    p.position = transform()->position() + Random::InsideUnitSphere() * shapeRadius;
    p.velocity = RandomDirection() * startSpeed;
    p.startColor = startColor;
    p.color = startColor * colorOverLifetime.Evaluate(0.0f);
    p.size = startSize;
    p.lifetime = startLifetime;
    return p;
}

// Uniform over the cap of the unit sphere within coneAngle of the object's up.
Vector3 ParticleSystem::RandomDirection() const {
    // Equal steps of the cosine cover equal areas of a sphere, so drawing the cosine, not the
    // angle, keeps directions from crowding around the axis.
    const float cosLimit = std::cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    const float cosTheta = Random::Range(cosLimit, 1.0f);
    const float sinTheta = std::sqrt(Mathf::Max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Range(0.0f, 2.0f * Mathf::PI);
    const Vector3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    return transform()->rotation() * local;
}
