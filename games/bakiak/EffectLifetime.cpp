/*
 * Adds up game time on each update and destroys its own object once Lifetime is reached.
 */
#include "games/bakiak/EffectLifetime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Tavoro::Bakiak {

void EffectLifetime::Update() {
    Age += Time::deltaTime();
    if (Age >= Lifetime) Destroy(gameObject());
}

}  // namespace Tavoro::Bakiak
