/*
 * Assembles the scene from code: sound, ads and music first, then the interface, the stage, the
 * settings, the level manager and last the lanes. The interface comes early because its references
 * are handed to all that follow, and the settings precede the level manager because wiring the
 * controls needs both.
 */
#include "games/jarumbotol/scene/JarumBotolScene.h"

#include "core/SoundPlayerObject.h"
#include "games/jarumbotol/Character.h"
#include "games/jarumbotol/GameManager.h"
#include "games/jarumbotol/LevelManager.h"
#include "games/jarumbotol/scene/JarumBotolInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MusicObject.h"
#include "services/AdManager.h"

using namespace Tavoro::JarumBotol;

namespace {

constexpr int kOpponents = 3;

GameManager* BuildSettings(const JarumBotolInterface& ui) {
    auto* settings = GameObject::Create("GameManager")->AddComponent<GameManager>();
    settings->SoundToggle = ui.soundToggle;
    settings->VibrateToggle = ui.vibrateToggle;
    return settings;
}

void BuildLevelManager(const JarumBotolInterface& ui, ParticleSystem* confetti,
                       GameManager* settings) {
    auto* level = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    level->InGameMenu = ui.inGameMenu;
    level->MainMenu = ui.mainMenu;
    level->WinMenu = ui.winMenu;
    level->GameOverMenu = ui.gameOverMenu;
    level->MainScoreText = ui.mainScoreText;
    level->BestScoreText = ui.bestScoreText;
    level->CountdownText = ui.countdownText;
    level->FinishConvettiFX = confetti;
    WireJarumBotolInterface(ui, level, settings);
}

}  // namespace

void BuildJarumBotolScene() {
    BuildJarumBotolScene(kOpponents);
}

void BuildJarumBotolScene(int opponents, const Stage::OpponentMaker& addOpponent) {
    BuildSoundPlayerObject();
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();
    BuildMusicObject();
    // The player's lane always counts, so 3 opponents give 4 lanes and -2 gives 1;
    // ui.lanes.front() below relies on there being at least one.
    const int laneCount = 1 + (opponents > 0 ? opponents : 0);
    const JarumBotolInterface ui = BuildJarumBotolInterface(laneCount);
    ParticleSystem* confetti = Stage::BuildStage(ui.lanes.front().swingCentre.Get());
    GameManager* settings = BuildSettings(ui);
    BuildLevelManager(ui, confetti, settings);
    for (int i = 0; i < laneCount; ++i) {
        // Lane 0 becomes the player's and never reaches addOpponent. With 4 lanes each is 25.4 / 4
        // = 6.35 units wide, and lane 0 is centred at x = -9.525.
        Stage::BuildLane(i, laneCount, ui.lanes[static_cast<std::size_t>(i)], addOpponent);
    }
}
