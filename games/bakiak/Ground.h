#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Transform;

namespace Tavoro::Bakiak {

// Keeps a ground object under a moving target, across and along the road, at the offset it had
// when the game started; its own height never changes.
class Ground : public Component {
public:
    Ref<Transform> Target;

    void Start() override;
    void Update() override;

private:
    Vector3 Offset;
};

}  // namespace Tavoro::Bakiak
