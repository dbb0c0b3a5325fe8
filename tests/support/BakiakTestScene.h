#pragma once

#include <string>
#include <vector>

#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "games/bakiak/scene/BakiakLevelData.h"
#include "tests/support/RunnerSceneTest.h"

namespace Tavoro::Bakiak {

// A straight level of the standard road with its finish line at finishZ and nothing else.
LevelData PlainLevel(const std::string& name, float finishZ);
// The given levels as static ones, with two plain repeatable levels behind them.
LevelSet StaticOnly(std::vector<LevelData> levels);

// The Bakiak scene running headless, played through the pointer as a player would.
class BakiakSceneTest : public RunnerSceneTest<LevelManager> {
protected:
    explicit BakiakSceneTest(float frameTime = 0.02f) : RunnerSceneTest(frameTime) {}

    // Loads the scene; unless firstPlay is set, the tutorial counts as seen.
    void Load(const LevelSet& levels);

    Player* Line() const { return MainPlayer(); }
};

}  // namespace Tavoro::Bakiak
