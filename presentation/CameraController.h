#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Transform;

// The camera rig of the racing games: follows its target at an offset, blends from one offset
// to another when a game asks for a new framing, and can shake its first child.
class CameraController : public Component {
public:
    Ref<Transform> Target;
    Vector3 NormalOffset;
    Vector3 WinOffset;
    Vector3 LoseOffset;
    Vector3 FeverOffset;
    bool SmoothFollow = true;
    float SmoothFollowSpeed = 1.0f;
    float OffsetSwitchSpeed = 1.0f;
    Vector3 LookatShift;
    bool Lookat = false;
    float Zoom = 1.0f;
    // How long the rig takes to follow a change in the target's height, in seconds; 0 follows
    // it at once. A racer that hops is followed by the height it keeps, not by every hop.
    float HeightSmoothTime = 0.0f;
    Vector3 TargetOffset;
    Vector3 CurrentOffset;

    void Awake() override;
    void Update() override;

    // Puts the rig at once where following its target at the current offset takes it, looking
    // at the target: a rebuilt level opens on its racer, not on wherever the rig was before.
    void JumpToTarget();

    // Jolts the first child to random points within Amplitude, every Frequency seconds of game
    // time for Duration seconds, then recentres it. Shakes may overlap.
    void Shake(float Duration = 0.2f, float Frequency = 0.02f, float Amplitude = 0.2f);

private:
    // The target's position with its height eased as HeightSmoothTime asks.
    Vector3 FollowedPoint(float dt);
    void LookAtTarget(const Vector3& followed);
    Routine iShake(float Duration, float Frequency, float Amplitude);
    void SetShakeOffset(const Vector3& offset);

    float followedHeight_ = 0.0f;
    float heightSpeed_ = 0.0f;
    bool heightKnown_ = false;
};
