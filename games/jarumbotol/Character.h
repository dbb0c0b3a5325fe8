#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Camera;
class LineRenderer;
class RectTransform;
class Text;
class Transform;

namespace Tavoro::JarumBotol {

// One contestant's lane: an arrow of the screen-space interface slides from side to side, a
// nail hangs below it on a rope, and a bottle stands underneath. A drop sends the nail 5 units
// down and back up; it scores when the nail is within half a unit of the bottle sideways, and
// every hit makes the arrow swing a little faster. Player and AI decide when to drop; the swing,
// the drop and the rope move only while the lane takes part in a running match.
class Character : public Component {
public:
    // The arrow's offset from its anchor at either end of the swing, in interface units.
    static constexpr float kSwingReach = 72.0f;
    // How far the nail falls, in world units.
    static constexpr float kDropDepth = 5.0f;
    // The nail is over the bottle when closer than this sideways, in world units.
    static constexpr float kHitReach = 0.5f;
    static constexpr float kStartSpeed = 2.0f;

    std::string Name = "Unnamed";
    Ref<RectTransform> PushArrow;
    Ref<Transform> Nail;
    Ref<Transform> Bottle;
    Ref<Text> ScoreText;
    Ref<Text> NameText;
    int Score = 0;
    float Speed = kStartSpeed;
    float MoveTime = 0.0f;
    bool Moving = true;
    bool IsPlaying = false;

    void OnBaseAwake();
    // A new match: no hits, the starting speed. The swing and any drop in progress carry over.
    void Restart();
    void OnBaseUpdate();
    // Starts a drop; the hit is decided and counted at once.
    void Drop();

    // The swing position: -1 at the arrow's left end, 0 in the middle, +1 at its right end.
    float SwingPosition() const { return 2.0f * MoveTime - 1.0f; }
    bool IsDropping() const { return Dropping; }
    // Whether the nail stands over the bottle now.
    bool NailOverBottle() const;

private:
    void Swing(float dt);
    void StepDrop(float dt);
    void CheckBottom();
    // The arrow's screen point taken into the world at the camera's distance from z = 0.
    Vector3 ArrowWorldPoint() const;
    void ShowScore();
    // Whether the lane still has the parts it moves.
    bool HasParts() const;
    // One log line for each part the lane's scene assembly did not give it.
    void ReportMissingParts() const;

    float DefaultSpeed = kStartSpeed;
    float DropTime = 0.0f;
    bool Dropping = false;
    bool PushReverse = false;
    bool DropReverse = false;
    Vector3 NailStartPos;
    Ref<Camera> MainCam;
    Ref<LineRenderer> Rope;
};

}  // namespace Tavoro::JarumBotol
