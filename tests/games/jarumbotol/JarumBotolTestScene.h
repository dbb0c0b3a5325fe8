#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "games/jarumbotol/AI.h"
#include "games/jarumbotol/LevelManager.h"
#include "games/jarumbotol/Player.h"
#include "games/jarumbotol/scene/JarumBotolStage.h"
#include "platform/fakes/FakeAds.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneLookup.h"

namespace Tavoro::JarumBotol {

// The Paku Botol scene running headless at 50 frames a second, played through the pointer as
// a player would.
class JarumBotolSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 0.02f;

    JarumBotolSceneTest();
    ~JarumBotolSceneTest() override;

    void Load(int opponents = 3, const Stage::OpponentMaker& addOpponent = {});

    LevelManager* Level() const;
    Player* Me() const;
    std::vector<AI*> Opponents() const;
    GameData& Data() const { return *GameData::Main; }

    // A press and release on the ground between the lanes, handled in one frame.
    void TapGround();
    // A press on the named interface element, released in the next frame, as a finger taps.
    void Tap(std::string_view element);
    // Taps the ground on the opening screen: the match starts.
    void StartMatch();
    // Waits for the player's nail to swing toward its bottle and taps as it arrives, so the
    // drop starts offset from the bottle's middle by about the given distance.
    void DropAt(float offset = 0.0f);
    // Waits until the match has been judged and its end panel is up.
    bool FinishMatch(float seconds = 70.0f);
    // Restarts from the end panel and starts the next match.
    void PlayAgain();

    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        return h.RunUntil(condition, seconds);
    }
    void RunSeconds(float seconds) { h.backend.RunSeconds(seconds); }
    void RunFrame() { h.backend.RunFrame(); }
    void RunFrames(int count) { h.backend.RunFrames(count); }
    std::string Clock() const;
    float NailOffset() const;

    Harness h;
    FakeAds ads;
};

}  // namespace Tavoro::JarumBotol
