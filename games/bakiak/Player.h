#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

class BoxCollider;
class CameraController;
class Camera;
class GameObject;
class Transform;

namespace Tavoro::Bakiak {

class LevelManager;
class MainObstacle;

// The player's clog line: one object with a box collider whose children are the people, front
// first, all standing on two long clog planks. It waits for the first touch, then runs up the
// road, follows the drag sideways, gathers waiting people and coins, pushes counter obstacles
// and stops at the finish line or when its last person is gone.
class Player : public Component {
public:
    // The road the line keeps to, in world units across; the levels are built this wide.
    static constexpr float kRoadWidth = 5.0f;
    // People stand this far apart, front to back.
    static constexpr float kBodySpacing = 1.2f;

    Template BodyTemplate;
    Ref<Transform> BakiakStickL;
    Ref<Transform> BakiakStickR;
    float ControlSensitivity = 1.0f;
    float MoveSpeed = 1.0f;
    Template SpawnFX;
    Template FinishReachedFX;
    Template DeathFX;
    // A burst where a coin is picked up.
    Template CoinFX;
    bool isPlaying = false;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    // Adds one person at the back; with checkGameOver on an empty line it ends the game instead.
    void AddBody(bool checkGameOver);
    // Takes the back person off; the game ends when the line becomes empty.
    void RemoveBody();
    // Fits the collider and the clogs to the number of people.
    void UpdateColliderSize();
    // Fires the animation trigger on every person, front to back.
    void SetBodiesAnim(std::string_view Anim);
    bool IsPointerOverUIElement() const;

    const std::vector<Ref<Transform>>& GetBodies() const { return Bodies; }
    bool GetPushingMainObstacle() const { return PushingMainObstacle; }
    MainObstacle* GetCollidedMainObstacle() const;
    float GetMoveSpeedMultiplier() const { return MoveSpeedMultiplier; }
    float GetEndLevelPos() const { return EndLevelPos; }

private:
    // Frame tick parts, in the order they run.
    void WaitForFirstTouch();
    void SlowDown();
    void Run();
    void Steer();
    // Runs the obstacle's count down and takes a person off every third of a second.
    void PushMainObstacle();
    void KeepOnRoad();
    void MeasureFinishReach(const GameObject& finish);

    void MeetBlock(const Collision& collision);
    float KeepOffBlockSides(float x);
    void StartPushing(MainObstacle* obstacle);
    void StopPushing();
    void TurnAroundAndDance();
    void StartBodyAnimation(Transform* body);
    void DropRemovedBodies();
    // Hangs the clogs on the back person's feet.
    void RetargetSticks();
    void ShowSticks(bool show);
    // The feel of a block taking a person: the view shakes and the clogs jolt.
    void FeelTheHit();
    Vector3 PointerViewportPosition() const;
    Transform* FrontBody() const;

    float MoveSpeedMultiplier = 1.0f;
    float RoadWidth = kRoadWidth;
    float MainObstacleTick = 1.0f;
    float EndLevelPos = 0.0f;
    // Where the line's origin is when its front meets the finish.
    float FinishReachZ = 0.0f;
    bool PushingMainObstacle = false;
    bool HoldingMouse = false;
    Vector3 MouseStartSPos;
    Vector3 MouseStartWPos;
    std::vector<Ref<Transform>> Bodies;
    Ref<MainObstacle> CollidedMainObstacle;
    // Blocks the line has brushed from the side and still stands beside.
    std::vector<Ref<BoxCollider>> SideBlocks;
    Ref<Camera> Cam;
    Ref<CameraController> Rig;
    Ref<LevelManager> LManager;
};

}  // namespace Tavoro::Bakiak
