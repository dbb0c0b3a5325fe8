#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "platform/engine/Vector2.h"
#include "platform/fakes/FakeAds.h"
#include "scenes/bakiak/BakiakLevelData.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneLookup.h"

class Transform;

namespace Tavoro::Bakiak {

// A straight level of the standard road with its finish line at finishZ and nothing else.
LevelData PlainLevel(const std::string& name, float finishZ);
// The given levels as static ones, with two plain repeatable levels behind them.
LevelSet StaticOnly(std::vector<LevelData> levels);

// The Bakiak scene running headless, played through the pointer as a player would.
class BakiakSceneTest : public ::testing::Test {
protected:
    explicit BakiakSceneTest(float frameTime = 0.02f);
    ~BakiakSceneTest() override;

    // Writes a save record to the store before the scene loads it.
    void StoreRecord(const std::function<void(GameData&)>& edit);
    // A fresh record loaded from the store, as the next scene would see it.
    GameData StoredRecord();
    // Loads the scene; unless firstPlay is set, the tutorial counts as seen.
    void Load(const LevelSet& levels);

    LevelManager* Level() const;
    Player* Line() const;
    GameData& Data() const { return *GameData::Main; }

    void Press(Vector2 at);
    void Move(Vector2 to);
    void Release(Vector2 at);
    // Lets go of the pointer if held, then presses and releases on the element.
    void Tap(std::string_view element);
    // Touches the play area and keeps holding: the run starts and a drag is anchored.
    Vector2 StartRun();
    // Steps frames until the condition holds; false if it did not within the time.
    bool RunUntil(const std::function<bool()>& condition, float seconds);
    void RunSeconds(float seconds) { h.backend.RunSeconds(seconds); }

    int SoundsPlayed(std::string_view clip) const;
    int Vibrations() const;

    bool firstPlay = false;
    Harness h;
    FakeAds ads;
    Vector2 pointer;
};

}  // namespace Tavoro::Bakiak
