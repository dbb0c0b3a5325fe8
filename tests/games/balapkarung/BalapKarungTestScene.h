#pragma once

#include <string>
#include <vector>

#include "games/balapkarung/AI.h"
#include "games/balapkarung/LevelManager.h"
#include "games/balapkarung/Player.h"
#include "games/balapkarung/scene/BalapKarungLevelData.h"
#include "platform/physics/Collision.h"
#include "tests/support/RunnerSceneTest.h"

class Collider;

namespace Tavoro::BalapKarung {

// A flat level with its finish line at finishZ and nothing on the road.
LevelData PlainLevel(const std::string& name, float finishZ);
// The given levels as static ones, with two plain repeatable levels behind them.
LevelSet StaticOnly(std::vector<LevelData> levels);

// A contact as a racer would be told of it: with the object, one point and its normal.
Collision ContactWith(GameObject* other, const Vector3& point, const Vector3& normal);

// The sack-race scene running headless, played through the pointer as a player would.
class BalapKarungSceneTest : public RunnerSceneTest<LevelManager> {
protected:
    explicit BalapKarungSceneTest(float frameTime = 0.02f) : RunnerSceneTest(frameTime) {}

    // Loads the scene; unless firstPlay is set, the tutorial counts as seen.
    void Load(const LevelSet& levels);

    Player* Racer() const { return MainPlayer(); }
    AI* Opponent() const;

    // The racer's lean in degrees forward of straight up.
    static float LeanOf(const Character& racer);
    std::string StateOf(const Character& racer) const;
    // A plain object with a tag and, for a volume, a trigger collider.
    static GameObject* Tagged(const std::string& tag, const Vector3& at);
    static Collider& TriggerOf(GameObject* volume);
};

}  // namespace Tavoro::BalapKarung
