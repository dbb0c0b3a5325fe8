#pragma once

#include "platform/engine/Component.h"

namespace Tavoro::Bakiak {

// Removes a one-shot effect's object once it has played, so the effects cloned for every
// person who joins or leaves do not pile up at the scene root level after level.
class EffectLifetime : public Component {
public:
    // Seconds of game time the effect lives.
    float Lifetime = 1.5f;

    void Update() override;

private:
    float Age = 0.0f;
};

}  // namespace Tavoro::Bakiak
