/*
 * Runs the quiz scene for the tests on a harness with fixed frame times. Load builds the scene and
 * runs its first frame; after that the helpers find buttons by their texts, press them at their
 * place on the screen and run frames until the quiz has reacted. Manager and the helpers built on
 * it therefore need a successful Load first.
 */
#include "tests/games/tebakilmu/QuizTestScene.h"

#include "games/tebakilmu/scene/TebakIlmuScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tavoro::TebakIlmu {

// The number is part of each text, so an answer can be traced to its question and no two records
// share one.
std::vector<Quiz> NumberedBank(int count) {
    std::vector<Quiz> bank;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        bank.push_back(Quiz{"Soal " + n,
                            "Benar " + n,
                            {"Salah " + n + " a", "Salah " + n + " b", "Salah " + n + " c"}});
    }
    return bank;
}

QuizSceneTest::QuizSceneTest() : h(kFrameTime) {
    Service<AdsService>::Install(&ads);
}

// The body runs before the members are destroyed, so the service stops pointing to ads while it
// still exists.
QuizSceneTest::~QuizSceneTest() {
    Service<AdsService>::Install(nullptr);
}

// The leading :: in the body picks the free function; without it the method would call itself.
// Tests edit the record before Load so that the scene starts from it.
void QuizSceneTest::StoreRecord(const std::function<void(GameData&)>& edit) {
    ::StoreRecord(edit);
}

GameData QuizSceneTest::StoredRecord() {
    return ::StoredRecord();
}

void QuizSceneTest::Load(const std::vector<Quiz>& bank) {
    // The scene list gives Hub index 1 and the quiz index 2. The bank is captured by value, so the
    // builder does not depend on the caller's vector, which is often a temporary.
    h.engine.scenes().SetSceneList({{"Startup", [] { GameObject::Create("Splash"); }},
                                    {"Hub", [] { GameObject::Create("Hub"); }},
                                    {"TebakIlmu", [bank] { BuildTebakIlmuScene(bank); }}});
    ASSERT_TRUE(h.engine.LoadScene(2));
    // The first frame starts the quiz and lays out the buttons.
    h.backend.RunFrame();
    ASSERT_NE(FindObjectOfType<GameManager>(), nullptr);
}

// Looked up on each call, so a test that loads the scene again gets the new manager.
GameManager& QuizSceneTest::Manager() const {
    return *FindObjectOfType<GameManager>();
}

Button& QuizSceneTest::AnswerButton(int index) const {
    return *Manager().View.AnswerButtons[static_cast<std::size_t>(index)];
}

std::string QuizSceneTest::LabelOf(int index) const {
    return AnswerButton(index).GetComponentInChildren<Text>(true)->text();
}

bool QuizSceneTest::FaceShown(int index) const {
    Button& button = AnswerButton(index);
    return button.GetComponent<Image>()->enabled() &&
           button.GetComponentInChildren<Text>(true)->enabled();
}

Color QuizSceneTest::FaceColor(int index) const {
    return AnswerButton(index).GetComponent<Image>()->color();
}

// Searches from button 0 and returns the first match, or -1 if no button shows the text. With
// equal texts the lowest index wins.
int QuizSceneTest::ButtonShowing(const std::string& answer) const {
    for (int i = 0; i < static_cast<int>(Manager().View.AnswerButtons.size()); ++i) {
        if (LabelOf(i) == answer) return i;
    }
    return -1;
}

void QuizSceneTest::Tap(std::string_view element) {
    // Press and release each get a frame of their own, so a tap takes two frames. That is why even
    // an immediate answer scores 49 and not 50.
    const Vector2 at = ScreenCentreOf(element);
    h.backend.Press(at);
    h.backend.RunFrame();
    h.backend.Release(at);
    h.backend.RunFrame();
}

void QuizSceneTest::TapButton(int index) {
    Tap(AnswerButton(index).gameObject()->name());
}

void QuizSceneTest::AnswerRight() {
    TapButton(ButtonShowing(Manager().Rules().CurrentQuiz().CorrectAnswer));
}

void QuizSceneTest::AnswerWrong() {
    TapButton(ButtonShowing(Manager().Rules().CurrentQuiz().WrongAnswers[0]));
}

void QuizSceneTest::AnswerAndWait(bool right) {
    right ? AnswerRight() : AnswerWrong();
    // Waits out the feedback until the next question or the end screen is up. The limit of 2 s
    // leaves room beyond its one and a half seconds.
    ASSERT_TRUE(RunUntil([&] { return !Manager().Answering(); }, 2.0f));
}

// Passes the number of the question on screen, from 1 to 20, and stops when the ending draw raises
// the count to 21.
void QuizSceneTest::FinishQuiz(const std::function<bool(int)>& right) {
    while (Manager().Rules().ShowedQuizCount() <= QuizRules::kQuestionsPerQuiz) {
        AnswerAndWait(right(Manager().Rules().ShowedQuizCount()));
    }
}

bool QuizSceneTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The extra frame makes up for the fraction the cast drops: 1.5 frames' worth of seconds runs
    // up to 2 frames.
    const int frames = static_cast<int>(seconds / h.backend.frameTime()) + 1;
    for (int i = 0; i < frames; ++i) {
        // Checked before each frame, so a condition that already holds costs no time; the check
        // after the loop covers the last frame.
        if (condition()) return true;
        h.backend.RunFrame();
    }
    return condition();
}

int QuizSceneTest::SoundsPlayed(std::string_view clip) const {
    int count = 0;
    for (const auto& played : h.audio.played()) count += played.clip == clip ? 1 : 0;
    return count;
}

int QuizSceneTest::Vibrations() const {
    return static_cast<int>(h.android.CallsNamed("vibrate").size());
}

}  // namespace Tavoro::TebakIlmu
