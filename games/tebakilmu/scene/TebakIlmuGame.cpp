/*
 * Gathers into one value what the hub needs to list, check and start the quiz. The scene, the
 * content check and the bot are handed over as functions, so creating the entry builds no scene
 * and reads no question file; that happens when the functions are called.
 */
#include "games/tebakilmu/scene/TebakIlmuGame.h"

#include "games/tebakilmu/GameManager.h"
#include "games/tebakilmu/TebakIlmuBot.h"
#include "games/tebakilmu/TebakIlmuCard.h"
#include "games/tebakilmu/scene/QuizBankFile.h"
#include "games/tebakilmu/scene/TebakIlmuScene.h"

GameEntry TebakIlmuGame() {
    using namespace Tavoro::TebakIlmu;
    return GameEntry{
        .id = "tebakilmu",
        .caption = "Tebak Kata",
        .cardColor = Tavoro::TebakIlmu::TebakIlmuCard::kColor,
        .paintCard = Tavoro::TebakIlmu::TebakIlmuCard::Paint,
        .sceneIndex = 6,
        .sceneName = "TebakIlmu",
        .buildScene = [] { BuildTebakIlmuScene(); },
        .checkContent = [] { return LoadQuizBank(QuizFolder()).Problems(); },
        .makeBot = [](InputState& pointer) -> std::unique_ptr<AutoplayBot> {
            return std::make_unique<TebakIlmuBot>(pointer);
        },
        .leaderboard = GameManager::kLeaderboard,
    };
}
