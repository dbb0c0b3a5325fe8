#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "core/LevelSet.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/World.h"
#include "tests/support/SceneTest.h"

// The given levels as static ones, with two plain repeatable levels behind them (the level
// choice draws from at least two), each made by plainLevel(name, finishZ).
template <class Level, class PlainLevel>
LevelSet<Level> StaticLevelsFirst(std::vector<Level> levels, PlainLevel plainLevel) {
    LevelSet<Level> set;
    set.staticLevels = std::move(levels);
    set.repeatableLevels = {plainLevel("R0", 40.0f), plainLevel("R1", 40.0f)};
    return set;
}

// A runner's scene running headless, played through the pointer as a player would: Manager is
// the runner's level controller, whose MainPlayer is the player's line or racer.
template <class Manager>
class RunnerSceneTest : public SceneTest {
protected:
    explicit RunnerSceneTest(float frameTime) : SceneTest(frameTime) {}

    // Loads the scene build makes of levels; unless firstPlay is set, the tutorial (the record's
    // flag tutorial) counts as seen.
    template <class Levels>
    void LoadRunner(const char* scene, void (*build)(const Levels&), const Levels& levels,
                    bool GameData::*tutorial) {
        if (!firstPlay) StoreRecord([tutorial](GameData& d) { d.*tutorial = true; });
        h.engine.scenes().SetSceneList({{scene, [build, levels] { build(levels); }}});
        ASSERT_TRUE(h.engine.LoadScene(0));
        ASSERT_NE(Level(), nullptr);
        ASSERT_NE(MainPlayer(), nullptr);
    }

    Manager* Level() const { return FindObjectOfType<Manager>(); }
    auto* MainPlayer() const {
        Manager* level = Level();
        return level ? level->MainPlayer.Get() : nullptr;
    }

    // Touches the play area and keeps holding: the run starts and a drag is anchored.
    Vector2 StartRun() {
        const Vector2 at = ScreenCentreOf("PlayArea");
        Press(at);
        h.backend.RunFrame();
        return at;
    }

    bool firstPlay = false;
};
