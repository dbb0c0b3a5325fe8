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

void SetInterface(GameManager* manager, const TebakIlmuInterface& ui) {
    manager->QuestionText = ui.questionText;
    manager->QuestionCountText = ui.questionCountText;
    manager->End_AnswerText = ui.endAnswerText;
    manager->End_CorrectAnswerText = ui.endCorrectAnswerText;
    manager->End_WrongAnswerText = ui.endWrongAnswerText;
    manager->End_ScoreText = ui.endScoreText;
    manager->End_BestScoreText = ui.endBestScoreText;
    manager->End_CoinText = ui.endCoinText;
    manager->EndLevelBar = ui.endLevelBar;
    manager->TimeBar = ui.timeBar;
    manager->CoinIcon = ui.coinIcon;
    manager->InGameMenu = ui.inGameMenu;
    manager->EndMenu = ui.endMenu;
    manager->AnswerStatusPanel = ui.answerStatusPanel;
    manager->CoinCollectParent = ui.coinCollectParent;
    manager->AnswerButtons = ui.answerButtons;
    manager->SoundToggle = ui.soundToggle;
    manager->VibrateToggle = ui.vibrateToggle;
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
    manager->AnswerColors.assign(4, QuizColors::kAnswer);
    manager->CorrectAnswerColor = QuizColors::kRight;
    manager->WrongAnswerColor = QuizColors::kWrong;
    manager->CoinCollectPref = MakeCoinPicture();
    SetInterface(manager, ui);
    WireTebakIlmuInterface(ui, manager);
}
