#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Transform;

// Follows another object's placement every frame without being its child in the hierarchy.
class FakeChild : public Component {
public:
    Ref<Transform> Target;
    bool FollowPosition = false;
    bool FollowRotation = false;
    bool FollowScale = false;
    Vector3 PositionOffset;

    void Update() override;
};
