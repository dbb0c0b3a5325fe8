/*
 * Copies the chosen parts of a target's placement each frame; without a target the object stays
 * put.
 */
#include "presentation/FakeChild.h"

#include "platform/engine/GameObject.h"

void FakeChild::Update() {
    if (!Target) return;
    if (FollowPosition) transform()->SetPosition(Target->position() + PositionOffset);
    if (FollowRotation) transform()->SetRotation(Target->rotation());
    if (FollowScale) transform()->SetLocalScale(Target->localScale());
}
