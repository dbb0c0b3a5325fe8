/*
 * Start records the offset once, and Update subtracts it from the target's x and z; without a
 * target both do nothing.
 */
#include "games/bakiak/Ground.h"

#include "platform/engine/Transform.h"

namespace Tavoro::Bakiak {

void Ground::Start() {
    if (!Target) return;
    Offset = Target->position() - transform()->position();
}

void Ground::Update() {
    if (!Target) return;
    const Vector3 target = Target->position();
    const Vector3 own = transform()->position();
    transform()->SetPosition({target.x - Offset.x, own.y, target.z - Offset.z});
}

}  // namespace Tavoro::Bakiak
