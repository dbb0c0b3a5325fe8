#include "games/tebakilmu/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "core/RandomPick.h"
#include "core/SaturatingAdd.h"
#include "core/SoundPlayer.h"
#include "core/SwitchPictures.h"
#include "core/Vibration.h"
#include "core/Wallet.h"
#include "games/tebakilmu/QuizRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/services/GameServices.h"
#include "platform/services/Service.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ItemCollectUI.h"
#include "services/AdManager.h"
#include "services/QelAnalytics.h"

namespace Tavoro::TebakIlmu {

namespace {

constexpr int kHubScene = 1;
constexpr int kAnswerButtonCount = 4;
// What the analytics call a quiz: there are no levels, each quiz is the same kind of round.
constexpr const char* kAnalyticsLevel = "tebakilmu";

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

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
           std::to_string(GameManager::kQuestionsPerQuiz);
}

// The end screen's count of right answers takes the blank on the larger counts.
std::string EndAnswerCounter(int c) {
    return (c >= 9 ? " " : "") + std::to_string(c) + " / " +
           std::to_string(GameManager::kQuestionsPerQuiz);
}

}  // namespace

int GameManager::PointsFor(float countdownTime) {
    const int points = static_cast<int>(std::trunc(countdownTime * static_cast<float>(kMaxPoints)));
    return std::clamp(points, kMinPoints, kMaxPoints);
}

void GameManager::Awake() {
    ShowdQuestionIdx_.clear();
    Data = GameData::Create(true);
    Data->LoadData();
    if (SoundToggle) ShowSwitchPictures(SoundToggle.Get(), Data->UseSound);
    if (VibrateToggle) ShowSwitchPictures(VibrateToggle.Get(), Data->UseVibrate);
    DropUnshowableQuestions();
}

void GameManager::Start() {
    Restart();
}

void GameManager::Update() {
    StepCoinFlights();
    if (Paused_) return;
    StepTimeBar();
    StepEndBar();
}

void GameManager::DropUnshowableQuestions() {
    std::vector<Quiz> showable;
    for (std::size_t i = 0; i < QuizList.size(); ++i) {
        if (HasEnoughAnswers(QuizList[i])) {
            showable.push_back(std::move(QuizList[i]));
            continue;
        }
        Log::Info("Tebak Kata: question " + std::to_string(i) + " (\"" + QuizList[i].Question +
                  "\") is left out: it has fewer than three wrong answers");
    }
    QuizList = std::move(showable);
}

bool GameManager::CanAsk() const {
    return !QuizList.empty() && AnswerButtons.size() >= kAnswerButtonCount &&
           AnswerColors.size() >= kAnswerButtonCount;
}

// Nothing to ask: the question area says so and no answer can be pressed.
void GameManager::ShowNoQuestions() {
    Log::Info(QuizList.empty() ? "Tebak Kata: the question bank is empty; no quiz can be played"
                               : "Tebak Kata: the scene lacks its four answer buttons and colours");
    CountDown = false;
    SetLabel(QuestionText, kNoQuestionsText);
    SetLabel(QuestionCountText, "");
    for (const Ref<Button>& button : AnswerButtons) {
        if (button) button->gameObject()->SetActive(false);
    }
}

void GameManager::Restart() {
    ShowdQuestionIdx_.clear();
    SetShown(InGameMenu, true);
    SetShown(EndMenu, false);
    ShowedQuizCount_ = 0;
    CollectedCoinCount_ = 0;
    CorrectAnswerCount_ = 0;
    if (CanAsk()) {
        QelManager::QelAnalytics::LevelStart(kAnalyticsLevel);
        GenerateRandomQuiz();
    } else {
        ShowNoQuestions();
    }
    ShowCoinTotal();
}

void GameManager::Pause() {
    Paused_ = true;
}

void GameManager::Resume() {
    Paused_ = false;
}

void GameManager::GenerateRandomQuiz() {
    const int index = DrawQuestionIndex();
    CurrentQuiz_ = QuizList[static_cast<std::size_t>(index)];
    ShowdQuestionIdx_.push_back(index);
    UpdateQuizUI();
}

// A question not drawn yet in this quiz, as far as kMaxDraws draws reach; the last draw is
// taken even when it repeats.
int GameManager::DrawQuestionIndex() const {
    const int count = static_cast<int>(QuizList.size());
    int index = RandomPickIndex(count);
    for (int draw = 1; draw < kMaxDraws; ++draw) {
        const bool shown = std::find(ShowdQuestionIdx_.begin(), ShowdQuestionIdx_.end(), index) !=
                           ShowdQuestionIdx_.end();
        if (!shown) break;
        index = RandomPickIndex(count);
    }
    return index;
}

void GameManager::UpdateQuizUI() {
    const int n = ++ShowedQuizCount_;
    if (n >= kQuestionsPerQuiz + 1) {
        ShowEndMenu();
        return;
    }
    CountDown = true;
    CountdownTime_ = 1.0f;
    if (TimeBar) TimeBar->SetFillAmount(CountdownTime_);
    SetLabel(QuestionCountText, QuestionCounter(n));
    SelectedBtn = nullptr;
    SetLabel(QuestionText, CurrentQuiz_.Question);
    PlaceAnswers();
}

void GameManager::PlaceAnswers() {
    for (const Ref<Button>& button : AnswerButtons) {
        if (button) button->transform()->SetSiblingIndex(std::clamp(Random::Range(0, 4), 0, 3));
    }
    for (int i = 0; i < kAnswerButtonCount; ++i) {
        Button* button = AnswerButtons[static_cast<std::size_t>(i)].Get();
        if (!button) continue;
        SetFaceShown(*button, true);
        if (auto* image = button->GetComponent<Image>()) {
            image->SetColor(AnswerColors[static_cast<std::size_t>(i)]);
        }
        button->onClick.RemoveAllListeners();
        const std::string text = i == 0
                                     ? CurrentQuiz_.CorrectAnswer
                                     : CurrentQuiz_.WrongAnswers[static_cast<std::size_t>(i - 1)];
        if (Text* label = LabelOf(*button)) label->SetText(text);
        const Ref<GameManager> self = this;
        const Ref<GameObject> object = button->gameObject();
        button->onClick.AddListener([self, text, object] {
            if (self && object) self->Answer(text, object.Get());
        });
        if (i == 0) CurrentCorrectBtn = button->gameObject();
        button->gameObject()->SetActive(true);
    }
}

void GameManager::Answer(const std::string& answer, GameObject* Btn) {
    if (AnsweringRoutine) return;
    AnsweringRoutine = StartCoroutine(IAnswer(answer, Btn));
}

Routine GameManager::IAnswer(std::string answer, Ref<GameObject> Btn) {
    SelectedBtn = Btn;
    const bool right = answer == CurrentQuiz_.CorrectAnswer;
    if (right) {
        GameData::Main->TebakKataMainScore =
            SaturatingAdd(GameData::Main->TebakKataMainScore, PointsFor(CountdownTime_));
        Transform* mark =
            Btn && Btn->transform()->childCount() > 0 ? Btn->transform()->GetChild(0) : nullptr;
        BurstSpawnCoin(mark ? mark->position() : Vector3::zero(), 1);
        ++CorrectAnswerCount_;
    }
    SoundPlayer::Play(right ? SoundType::CorrectAnswer : SoundType::WrongAnswer);
    Vibration::Vibrate();
    ShowOnlyChosenButtons();
    CountDown = false;
    Paint(SelectedBtn, WrongAnswerColor);
    Paint(CurrentCorrectBtn, CorrectAnswerColor);
    ShowStatus(right);
    co_await WaitForSeconds{kFeedbackSeconds};
    GenerateRandomQuiz();
    AnsweringRoutine = Coroutine{};
    GameData& data = *GameData::Main;
    if (data.TebakKataBestScore < data.TebakKataMainScore) {
        data.TebakKataBestScore = data.TebakKataMainScore;
    }
    GameData::Save();
}

void GameManager::ShowOnlyChosenButtons() {
    for (const Ref<Button>& button : AnswerButtons) {
        if (!button) continue;
        GameObject* object = button->gameObject();
        SetFaceShown(*button, SelectedBtn == object || CurrentCorrectBtn == object);
    }
}

void GameManager::ShowStatus(bool right) {
    if (!AnswerStatusPanel) return;
    if (auto* animator = AnswerStatusPanel->GetComponent<Animator>()) {
        animator->SetTrigger(kShowTrigger);
    }
    Paint(AnswerStatusPanel, right ? CorrectAnswerColor : WrongAnswerColor);
    if (auto* label = AnswerStatusPanel->GetComponentInChildren<Text>(true)) {
        label->SetText(right ? kRightText : kWrongText);
    }
}

void GameManager::StepCoinFlights() {
    for (std::size_t i = 0; i < CoinCollects_.size();) {
        CoinCollect& flight = CoinCollects_[i];
        flight.Tick += Time::smoothDeltaTime();
        const float b = ParametricBlend(flight.Tick);
        if (flight.Coin) {
            Color faded = flight.StartColor;
            faded.a = 0.0f;
            if (auto* image = flight.Coin->GetComponent<Image>()) {
                image->SetColor(Color::Lerp(flight.StartColor, faded, b));
            }
            const Vector3 target =
                CoinIcon ? CoinIcon->transform()->position() : flight.Coin->transform()->position();
            flight.Coin->transform()->SetPosition(Vector3::Lerp(flight.StartPos, target, b));
        }
        if (flight.Tick < 1.0f) {
            ++i;
            continue;
        }
        const CoinCollect landed = flight;
        CoinCollects_.erase(CoinCollects_.begin() + static_cast<std::ptrdiff_t>(i));
        LandCoin(landed);
    }
}

void GameManager::LandCoin(const CoinCollect& flight) {
    if (flight.Coin) Destroy(flight.Coin->gameObject());
    Wallet(*GameData::Main).Earn(flight.CoinCount, CoinReason::QuizAnswer());
    ShowCoinTotal();
    ++CollectedCoinCount_;
}

void GameManager::StepTimeBar() {
    if (!(CountdownTime_ > 0.0f) || !CountDown) return;
    CountdownTime_ -= Time::smoothDeltaTime() / kQuestionSeconds;
    if (TimeBar) TimeBar->SetFillAmount(CountdownTime_);
    if (CountdownTime_ < 0.0f) CountdownTime_ = 0.0f;
}

void GameManager::StepEndBar() {
    if (!(EndLevelBarTick > 0.0f)) return;
    // Stopping at 0 lands the bar on c / 20 exactly; the curve is not 0 below 0.
    EndLevelBarTick = std::max(EndLevelBarTick - Time::smoothDeltaTime() / kEndBarSeconds, 0.0f);
    if (EndLevelBar) {
        EndLevelBar->SetFillAmount(
            Mathf::Lerp(TargetEndLevelBar, 0.0f, ParametricBlend(EndLevelBarTick)));
    }
}

void GameManager::ShowEndMenu() {
    GameData& data = *GameData::Main;
    if (data.TebakKataBestScore < data.TebakKataMainScore) {
        data.TebakKataBestScore = data.TebakKataMainScore;
    }
    GameData::Save();
    SetShown(InGameMenu, false);
    SetShown(EndMenu, true);
    const int c = CorrectAnswerCount_;
    SetLabel(End_AnswerText, EndAnswerCounter(c));
    SetLabel(End_CorrectAnswerText, std::to_string(c));
    SetLabel(End_WrongAnswerText, std::to_string(kQuestionsPerQuiz - c));
    SetLabel(End_ScoreText, std::to_string(data.TebakKataMainScore));
    SetLabel(End_BestScoreText, std::to_string(data.TebakKataBestScore));
    EndLevelBarTick = 1.0f;
    TargetEndLevelBar = static_cast<float>(c) / static_cast<float>(kQuestionsPerQuiz);
    // The bar starts empty now, not at the next tick, so no frame shows the last quiz's bar.
    if (EndLevelBar) EndLevelBar->SetFillAmount(0.0f);
    SetLabel(End_CoinText, std::to_string(CollectedCoinCount_));
    QelManager::QelAnalytics::LevelEnd(kAnalyticsLevel);
    QelManager::QelAnalytics::PostScore(kAnalyticsLevel, std::to_string(data.TebakKataMainScore));
    QelManager::AdManager::showInterstitials();
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(data.TebakKataBestScore, kLeaderboard);
    }
    SoundPlayer::Play(SoundType::Win);
}

void GameManager::ShowCoinTotal() {
    if (!CoinIcon) return;
    if (auto* label = CoinIcon->GetComponentInChildren<Text>(true)) {
        label->SetText(std::to_string(Wallet(*GameData::Main).Balance()));
    }
}

void GameManager::BurstSpawnCoin(const Vector3& Pos, int Count) {
    StartCoroutine(IBurstSpawnCoin(Pos, Count));
}

Routine GameManager::IBurstSpawnCoin(Vector3 Pos, int Count) {
    for (int i = 0; i < Count; ++i) {
        CoinCollect flight;
        flight.CoinCount = kCoinsPerFlight;
        flight.StartPos = Pos;
        // Without its picture a coin still flies its second and counts when it lands.
        if (GameObject* clone =
                CoinCollectPref ? Instantiate(CoinCollectPref, CoinCollectParent.Get()) : nullptr) {
            clone->transform()->SetPosition(Pos);
            flight.Coin = clone->GetComponent<RectTransform>();
            if (auto* image = clone->GetComponent<Image>()) flight.StartColor = image->color();
        }
        CoinCollects_.push_back(flight);
        co_await WaitForSeconds{kBurstSpacing};
    }
}

void GameManager::Home() {
    SceneManager::LoadScene(kHubScene);
}

void GameManager::ToggleSound() {
    const bool on = GameData::Main->UseSound = !GameData::Main->UseSound;
    ShowSwitchPictures(SoundToggle.Get(), on);
    GameData::Save();
}

void GameManager::ToggleVibrate() {
    const bool on = GameData::Main->UseVibrate = !GameData::Main->UseVibrate;
    ShowSwitchPictures(VibrateToggle.Get(), on);
    GameData::Save();
}

float GameManager::ParametricBlend(float t) const {
    return ::ParametricBlend(t);
}

}  // namespace Tavoro::TebakIlmu
