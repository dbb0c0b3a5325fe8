#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

class ParticleSystem;
class Transform;

// The burst of confetti a won level or match ends with: made idle, fired by Play. It shoots up
// its object's up, spreading, and falls back over two and a half seconds.
ParticleSystem* BuildConfetti(Transform* parent, const Vector3& localPosition, float speed,
                              const Color& color = Color::white());
