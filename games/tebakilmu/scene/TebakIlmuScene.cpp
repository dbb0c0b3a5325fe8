/*
 * Assembles the quiz scene in code, from the sound player and camera to the interface and the game
 * manager that runs on it. The overload without arguments loads the questions from the quiz
 * folder, logs the problems found and hands the loaded questions to the other overload, which does
 * the building. The interface is built before the manager because the manager's view is filled
 * from what it returns, and the wiring comes after both.
 */
#include "games/tebakilmu/scene/TebakIlmuScene.h"

#include "core/SoundPlayerObject.h"
#include "games/tebakilmu/GameManager.h"
#include "games/tebakilmu/scene/QuizBankFile.h"
#include "games/tebakilmu/scene/TebakIlmuInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "presentation/InterfaceBuilder.h"
#include "services/AdManager.h"

using namespace Tavoro::TebakIlmu;

namespace {

// Copies the widgets only. The view's colours do not come from the interface and are set by the
// builder.
void SetInterface(QuizView& view, const TebakIlmuInterface& ui) {
    view.QuestionText = ui.questionText;
    view.QuestionCountText = ui.questionCountText;
    view.End_AnswerText = ui.endAnswerText;
    view.End_CorrectAnswerText = ui.endCorrectAnswerText;
    view.End_WrongAnswerText = ui.endWrongAnswerText;
    view.End_ScoreText = ui.endScoreText;
    view.End_BestScoreText = ui.endBestScoreText;
    view.End_CoinText = ui.endCoinText;
    view.EndLevelBar = ui.endLevelBar;
    view.TimeBar = ui.timeBar;
    view.CoinIcon = ui.coinIcon;
    view.InGameMenu = ui.inGameMenu;
    view.EndMenu = ui.endMenu;
    view.AnswerStatusPanel = ui.answerStatusPanel;
    view.AnswerButtons = ui.answerButtons;
    view.SoundToggle = ui.soundToggle;
    view.VibrateToggle = ui.vibrateToggle;
}

}  // namespace

void BuildTebakIlmuScene() {
    const LoadedQuizBank bank = LoadQuizBank(QuizFolder());
    bank.LogProblems();
    BuildTebakIlmuScene(bank.questions);
}

void BuildTebakIlmuScene(const std::vector<Quiz>& bank) {
    BuildSoundPlayerObject();
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->AddComponent<Camera>();
    const TebakIlmuInterface ui = BuildTebakIlmuInterface();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->QuizList = bank;
    // assign replaces whatever the list held, so it ends with exactly four entries of the same
    // colour.
    manager->View.AnswerColors.assign(4, QuizColors::kAnswer);
    manager->View.CorrectAnswerColor = QuizColors::kRight;
    manager->View.WrongAnswerColor = QuizColors::kWrong;
    manager->CoinCollectPref = MakeCoinPicture();
    manager->CoinCollectParent = ui.coinCollectParent;
    SetInterface(manager->View, ui);
    // Runs last, so the manager already has its questions, colours and widgets when the interface
    // is connected to it.
    WireTebakIlmuInterface(ui, manager);
}
