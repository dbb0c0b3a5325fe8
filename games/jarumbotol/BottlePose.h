#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Animator;

namespace Tavoro::JarumBotol {

// Poses a bottle after its animator's state: in "Scale" (a nail went in) it swells and settles
// back, in "Error" (a miss) it rocks from side to side, and otherwise it stands still.
class BottlePose : public Component {
public:
    static constexpr float kSwell = 0.3f;       // how much bigger the bottle grows at the peak
    static constexpr float kRockAngle = 12.0f;  // degrees either way at the first rock

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Animator> animator_;
    Vector3 restScale_ = Vector3::one();
};

}  // namespace Tavoro::JarumBotol
