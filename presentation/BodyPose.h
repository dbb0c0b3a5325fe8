#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Animator;
class Transform;

// Moves a figure's bones to what its animator plays, so a runner swings its arms and legs, a
// pusher leans into the block with its arms out, an idle figure breathes and a dancer waves
// its arms over its head. The pose follows the state's own clock (its normalized time), so
// people who step in phase stay in phase. The bones come from the figure's skeleton.
class BodyPose : public Component {
public:
    Ref<Transform> Hips;
    Ref<Transform> Spine;
    Ref<Transform> LeftArm;
    Ref<Transform> RightArm;
    Ref<Transform> LeftLeg;
    Ref<Transform> RightLeg;

    void Start() override;
    void LateUpdate() override;

private:
    // Angles in degrees: x swings forward and back, z lifts sideways.
    struct Pose {
        float lean = 0.0f;
        float leftArmX = 0.0f, rightArmX = 0.0f;
        float leftArmZ = 0.0f, rightArmZ = 0.0f;
        float leftLegX = 0.0f, rightLegX = 0.0f;
        float bounce = 0.0f;  // hips raised by this much, world units
    };

    static Pose PoseFor(int stateHash, float phase);
    void Apply(const Pose& pose);

    Ref<Animator> animator_;
    Vector3 hipsRest_;
};
