/*
 * Builds a one-shot particle emitter under the given parent and returns it idle, leaving the
 * caller to choose speed, colour and moment.
 */
#include "presentation/Confetti.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

ParticleSystem* BuildConfetti(Transform* parent, const Vector3& localPosition, float speed,
                              const Color& color) {
    GameObject* confetti = GameObject::Create("FinishConfetti", parent);
    confetti->transform()->SetLocalPosition(localPosition);
    auto* particles = confetti->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 1.0f;
    // With no steady rate, these 120 pieces are the whole show, and each play throws them at once.
    particles->burstCount = 120;
    particles->rateOverTime = 0.0f;
    particles->startLifetime = 2.5f;
    particles->startSpeed = speed;
    particles->startSize = 0.15f;
    particles->startColor = color;
    particles->coneAngle = 35.0f;
    particles->gravityModifier = 0.6f;
    return particles;
}
