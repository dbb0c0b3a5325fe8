/*
 * Assembles the quiz scene in code: sound player, ad manager, camera, interface and game manager.
 * The overload without arguments loads the question bank from the quiz folder, logs its problems
 * and hands the questions to the other overload, which does the building. There the interface
 * comes before the manager, because its widgets are then handed over to the manager's fields.
 * Wiring comes last, since it takes both the finished interface and the filled manager.
 */
#include "scenes/tebakilmu/TebakIlmuScene.h"

#include <memory>

#include "core/SoundPlayerObject.h"
#include "games/tebakilmu/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "scenes/tebakilmu/QuizBankFile.h"
#include "scenes/tebakilmu/TebakIlmuInterface.h"
#include "services/AdManager.h"

using namespace Tavoro::TebakIlmu;

namespace {

// The flying coin picture; it never takes the pointer from the buttons it passes.
Template CoinPicture() {
    // Template is given a function that builds a coin, not a finished coin object.
    return Template("CoinCollect", [] {
        GameObject* coin = GameObject::Create("CoinCollect");
        RectTransform::Require(*coin)->SetSizeDelta({28, 28});
        auto* image = coin->AddComponent<Image>();
        image->SetSprite(std::make_shared<const Sprite>(Sprite{"coin", 64, 64}));
        image->SetRaycastTarget(false);
        return coin;
    });
}

// Widgets reach the manager field by field, so a widget added to the interface stays unknown to it
// until a line here passes it on.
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
    // Problems are logged but do not stop the build; the scene gets whatever questions the bank
    // holds.
    bank.LogProblems();
    BuildTebakIlmuScene(bank.questions);
}

void BuildTebakIlmuScene(const std::vector<Quiz>& bank) {
    BuildSoundPlayerObject();
    // Ad requests are static, yet a rewarded video pays only through an enabled AdManager
    // component, so without this object its reward would be dropped.
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->AddComponent<Camera>();
    const TebakIlmuInterface ui = BuildTebakIlmuInterface();
    // The component exists before its fields are set, so code that runs inside AddComponent cannot
    // rely on them.
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->QuizList = bank;
    manager->AnswerColors.assign(4, QuizColors::kAnswer);
    manager->CorrectAnswerColor = QuizColors::kRight;
    manager->WrongAnswerColor = QuizColors::kWrong;
    manager->CoinCollectPref = CoinPicture();
    SetInterface(manager, ui);
    WireTebakIlmuInterface(ui, manager);
}
