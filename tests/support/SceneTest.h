#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/engine/Vector2.h"
#include "platform/fakes/FakeAds.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneLookup.h"

// A game scene running headless, played through the pointer as a player would, with the save
// record, the panels and what was heard and felt in reach of the test.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(float frameTime = 0.02f);
    ~SceneTest() override;

    GameData& Data() const { return *GameData::Main; }

    void Press(Vector2 at);
    void Move(Vector2 to);
    void Release(Vector2 at);
    // Lets go of the pointer if held, then presses and releases on the element.
    void Tap(std::string_view element);
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        return h.RunUntil(condition, seconds);
    }
    void RunSeconds(float seconds) { h.backend.RunSeconds(seconds); }
    int SoundsPlayed(std::string_view clip) const { return h.SoundsPlayed(clip); }
    int Vibrations() const { return h.Vibrations(); }

    Harness h;
    FakeAds ads;
    Vector2 pointer;
};
