/*
 * Puts the quiz on screen: questions and answer buttons, the judgement, the end screen with its
 * bar, the switches and the coin counter. ShowQuestion binds a text and a handler to each button
 * and remembers which one is right; ShowJudgement later uses that to decide which buttons stay
 * visible and how they are coloured. ShowEnd only sets up the bar's animation, and RunEndBar must
 * then be called every frame to move it. Most scene references may be unset, in which case that
 * part is skipped.
 */
#include "games/tebakilmu/QuizView.h"

#include <algorithm>

#include "core/SwitchPictures.h"
#include "games/tebakilmu/QuizRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ItemCollectUI.h"
#include "presentation/ShowOnScreen.h"

namespace Tavoro::TebakIlmu {

namespace {

// One right answer plus kWrongAnswersShown wrong ones. PlaceAnswers reads WrongAnswers up to this
// count minus 2, so the two constants must change together.
constexpr std::size_t kAnswerButtonCount = 4;

// The label of a button: the first text on or beneath it.
Text* LabelOf(const Button& button) {
    return button.GetComponentInChildren<Text>(true);
}

// A button's face and label are drawn, and the face takes the press, only while enabled.
void SetFaceShown(Button& button, bool shown) {
    if (auto* image = button.GetComponent<Image>()) image->SetEnabled(shown);
    if (Text* label = LabelOf(button)) label->SetEnabled(shown);
}

void Paint(const Ref<GameObject>& object, const Color& color) {
    if (!object) return;
    if (auto* image = object->GetComponent<Image>()) image->SetColor(color);
}

// " 9 / 20" for one-digit question numbers, "10 / 20" from there on.
std::string QuestionCounter(int n) {
    return (n < 10 ? " " : "") + std::to_string(n) + " / " +
           std::to_string(QuizRules::kQuestionsPerQuiz);
}

// The end screen's count of right answers takes the blank on the larger counts.
std::string EndAnswerCounter(int c) {
    return (c >= 9 ? " " : "") + std::to_string(c) + " / " +
           std::to_string(QuizRules::kQuestionsPerQuiz);
}

}  // namespace

// Counts list entries only; an entry whose button is unset passes here and is skipped in
// PlaceAnswers.
bool QuizView::HasAnswerButtons() const {
    return AnswerButtons.size() >= kAnswerButtonCount && AnswerColors.size() >= kAnswerButtonCount;
}

void QuizView::ShowSwitches(bool sound, bool vibrate) {
    if (SoundToggle) ShowSoundSwitch(sound);
    if (VibrateToggle) ShowVibrateSwitch(vibrate);
}

void QuizView::ShowSoundSwitch(bool on) {
    ShowSwitchPictures(SoundToggle.Get(), on);
}

void QuizView::ShowVibrateSwitch(bool on) {
    ShowSwitchPictures(VibrateToggle.Get(), on);
}

void QuizView::ShowQuestionScreen() {
    SetShown(InGameMenu, true);
    SetShown(EndMenu, false);
}

void QuizView::ShowNoQuestions() {
    ShowOnLabel(QuestionText, kNoQuestionsText);
    ShowOnLabel(QuestionCountText, "");
    for (const Ref<Button>& button : AnswerButtons) {
        // Deactivating the whole object takes the button away entirely; PlaceAnswers activates the
        // buttons again when a question is shown.
        if (button) button->gameObject()->SetActive(false);
    }
}

void QuizView::ShowQuestion(int n, const Quiz& quiz, const AnswerHandler& onAnswer) {
    ShowTimeLeft(1.0f);
    ShowOnLabel(QuestionCountText, QuestionCounter(n));
    // Forgets the previous press, so no button counts as chosen before the next judgement.
    SelectedBtn = nullptr;
    ShowOnLabel(QuestionText, quiz.Question);
    PlaceAnswers(quiz, onAnswer);
}

void QuizView::ShowTimeLeft(float fraction) {
    if (TimeBar) TimeBar->SetFillAmount(fraction);
}

// Expects at least four buttons, four colours and three wrong answers; HasAnswerButtons and
// SetBank see to that before a question is drawn.
void QuizView::PlaceAnswers(const Quiz& quiz, const AnswerHandler& onAnswer) {
    for (const Ref<Button>& button : AnswerButtons) {
        // Shuffles the places on screen, not the contents: each button in turn moves to a random
        // slot and shifts the others. If the four are the only siblings and each draw is 0, the
        // order ends as 3, 2, 1, 0. The clamp keeps the slot within 0 to 3.
        if (button) button->transform()->SetSiblingIndex(std::clamp(Random::Range(0, 4), 0, 3));
    }
    for (std::size_t i = 0; i < kAnswerButtonCount; ++i) {
        Button* button = AnswerButtons[i].Get();
        if (!button) continue;
        SetFaceShown(*button, true);
        // Takes off the right or wrong colour the last judgement may have left.
        if (auto* image = button->GetComponent<Image>()) image->SetColor(AnswerColors[i]);
        // Without this, a press would also run the handlers of earlier questions with their old
        // texts.
        button->onClick.RemoveAllListeners();
        // Button 0 gets the right answer and buttons 1 to 3 get WrongAnswers[0] to [2].
        const std::string text = i == 0 ? quiz.CorrectAnswer : quiz.WrongAnswers[i - 1];
        if (Text* label = LabelOf(*button)) label->SetText(text);
        const Ref<GameObject> object = button->gameObject();
        // Text and handler are captured by copy, since the listener outlives this call and the
        // quiz it refers to is overwritten by the next draw.
        button->onClick.AddListener([onAnswer, text, object] {
            if (object) onAnswer(text, object.Get());
        });
        if (i == 0) CurrentCorrectBtn = button->gameObject();
        button->gameObject()->SetActive(true);
    }
}

void QuizView::ShowJudgement(bool right, GameObject* pressed) {
    // Must be set before ShowOnlyChosenButtons, which compares each button with it.
    SelectedBtn = pressed;
    ShowOnlyChosenButtons();
    Paint(SelectedBtn, WrongAnswerColor);
    // Painted second on purpose: after a right answer both references are the same button, and the
    // right colour has to win.
    Paint(CurrentCorrectBtn, CorrectAnswerColor);
    ShowStatus(right);
}

void QuizView::ShowOnlyChosenButtons() {
    for (const Ref<Button>& button : AnswerButtons) {
        if (!button) continue;
        GameObject* object = button->gameObject();
        SetFaceShown(*button, SelectedBtn == object || CurrentCorrectBtn == object);
    }
}

void QuizView::ShowStatus(bool right) {
    if (!AnswerStatusPanel) return;
    if (auto* animator = AnswerStatusPanel->GetComponent<Animator>()) {
        animator->SetTrigger(kShowTrigger);
    }
    Paint(AnswerStatusPanel, right ? CorrectAnswerColor : WrongAnswerColor);
    if (auto* label = AnswerStatusPanel->GetComponentInChildren<Text>(true)) {
        label->SetText(right ? kRightText : kWrongText);
    }
}

void QuizView::ShowEnd(const RoundResult& result) {
    SetShown(InGameMenu, false);
    SetShown(EndMenu, true);
    const int c = result.correct;
    ShowOnLabel(End_AnswerText, EndAnswerCounter(c));
    ShowOnLabel(End_CorrectAnswerText, std::to_string(c));
    // A new question follows only an answer, so whatever was not right was wrong: 15 right gives 5
    // wrong and a bar target of 0.75.
    ShowOnLabel(End_WrongAnswerText, std::to_string(QuizRules::kQuestionsPerQuiz - c));
    ShowOnLabel(End_ScoreText, std::to_string(result.score));
    ShowOnLabel(End_BestScoreText, std::to_string(result.best));
    EndLevelBarTick = 1.0f;
    TargetEndLevelBar = static_cast<float>(c) / static_cast<float>(QuizRules::kQuestionsPerQuiz);
    // The bar starts empty now, not at the next tick, so no frame shows the last quiz's bar.
    if (EndLevelBar) EndLevelBar->SetFillAmount(0.0f);
    ShowOnLabel(End_CoinText, std::to_string(result.coinsLanded));
}

void QuizView::RunEndBar(float seconds) {
    // Idle or finished, there is nothing to do, so this can be called on every frame.
    if (!(EndLevelBarTick > 0.0f)) return;
    // Stopping at 0 lands the bar on c / 20 exactly; the curve is not 0 below 0.
    EndLevelBarTick = std::max(EndLevelBarTick - seconds / kEndBarSeconds, 0.0f);
    if (EndLevelBar) {
        // The tick runs from 1 down to 0, so the target comes first in the Lerp: as the blend
        // falls towards 0 the bar grows from empty to the target. Halfway through the 3 seconds
        // the tick is 0.5.
        EndLevelBar->SetFillAmount(
            Mathf::Lerp(TargetEndLevelBar, 0.0f, ParametricBlend(EndLevelBarTick)));
    }
}

void QuizView::ShowCoins(int coins) {
    if (!CoinIcon) return;
    if (auto* label = CoinIcon->GetComponentInChildren<Text>(true)) {
        label->SetText(std::to_string(coins));
    }
}

// Null when the scene has no coin counter; the caller must then give the coin another target.
Transform* QuizView::CoinTarget() const {
    return CoinIcon ? CoinIcon->transform() : nullptr;
}

}  // namespace Tavoro::TebakIlmu
