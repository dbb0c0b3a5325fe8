#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/render/Particle.h"

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A simple particle effect: while it plays it emits particles from its object's position into
// a cone around the object's up, and every frame moves them by their velocity (and gravity)
// until they reach their lifetime. Particles live in world space, so moving the emitter leaves
// the ones already out behind. It runs on game time and draws its randomness from Random, so a
// fixed seed replays the same effect.
class ParticleSystem : public Component {
public:
    // Seconds in one emission cycle; a looping system starts a new cycle when one ends. A cycle
    // of no length emits its burst and nothing more.
    float duration = 5.0f;
    bool loop = true;
    // Seconds from Play to the first emission, for an effect that waits for what it celebrates
    // to settle.
    float startDelay = 0.0f;
    // Starts playing before the first frame of the system's life, so a system made in code
    // can still be told not to.
    bool playOnAwake = true;

    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // world units per second
    float startSize = 1.0f;
    Color startColor = Color::white();
    // Multiplies startColor over each particle's life (0 at birth, 1 at death). The default
    // gradient is plain white and changes nothing.
    Gradient colorOverLifetime;

    float rateOverTime = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles emitted together at the start of every cycle
    float coneAngle = 25.0f;     // degrees between the object's up and the widest direction
    float shapeRadius = 0.0f;    // particles start within this distance of the object
    float gravityModifier = 0.0f;
    int maxParticles = 1000;  // emissions beyond this many live particles are dropped

    // Starts a new first cycle when the system is not playing; does nothing while it plays.
    void Play();
    // Emission ends at once; particles already out live on unless they are cleared too.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear() { particles_.clear(); }
    // Emits count particles now, playing or not.
    void Emit(int count);

    // From Play until emission has ended and the last particle has died, or until Stop.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;

private:
    void Simulate(float dt);
    void EmitOverTime(float dt);
    void EndCycleIfDone();
    Particle Spawn() const;
    Vector3 RandomDirection() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstPending_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    // Fractions of a particle owed by the emission rate, carried from frame to frame so a low
    // rate still emits at the right pace.
    float emissionDebt_ = 0.0f;
};
