#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "games/tebakilmu/GameManager.h"
#include "games/tebakilmu/Quiz.h"
#include "platform/engine/Vector2.h"
#include "platform/fakes/FakeAds.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneLookup.h"

class Button;

namespace Tavoro::TebakIlmu {

// A bank of count questions "Soal i" whose right answer is "Benar i" and whose wrong ones are
// "Salah i a", "Salah i b" and "Salah i c".
std::vector<Quiz> NumberedBank(int count);

// The quiz scene running headless at 50 frames a second, played through the pointer.
class QuizSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 0.02f;

    QuizSceneTest();
    ~QuizSceneTest() override;

    // Writes a save record to the store before the scene loads it.
    void StoreRecord(const std::function<void(GameData&)>& edit);
    // A fresh record loaded from the store, as the next scene would see it.
    GameData StoredRecord();
    void Load(const std::vector<Quiz>& bank);

    GameManager& Manager() const;
    GameData& Data() const { return *GameData::Main; }
    Button& AnswerButton(int index) const;
    // The answer on a button, and whether its face and label are drawn.
    std::string LabelOf(int index) const;
    bool FaceShown(int index) const;
    Color FaceColor(int index) const;
    // The button of the list that shows the text, or -1.
    int ButtonShowing(const std::string& answer) const;

    // Presses and releases the middle of the element, one frame each.
    void Tap(std::string_view element);
    void TapButton(int index);
    void AnswerRight();
    void AnswerWrong();
    // Answers the question on show and waits for the next one (or the end screen).
    void AnswerAndWait(bool right);
    // Answers every remaining question of the quiz, right where right(n) says so for question n.
    void FinishQuiz(const std::function<bool(int)>& right);

    bool RunUntil(const std::function<bool()>& condition, float seconds);
    void RunSeconds(float seconds) { h.backend.RunSeconds(seconds); }

    int SoundsPlayed(std::string_view clip) const;
    int Vibrations() const;

    Harness h;
    FakeAds ads;
};

}  // namespace Tavoro::TebakIlmu
