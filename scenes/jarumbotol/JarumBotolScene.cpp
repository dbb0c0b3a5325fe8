/*
 * Assembles the Paku Botol scene from its parts: sound, ads, music, stage, interface, managers and
 * lanes. The stage comes before the level manager because it returns the confetti that the manager
 * plays with. The interface comes before both managers, which take their menus, texts and switches
 * from it, and before the stage lanes, which are each handed their own labels and arrow.
 */
#include "scenes/jarumbotol/JarumBotolScene.h"

#include "core/Backsound.h"
#include "games/jarumbotol/Character.h"
#include "games/jarumbotol/GameManager.h"
#include "games/jarumbotol/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSynth.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SoundPlayerObject.h"
#include "scenes/jarumbotol/JarumBotolInterface.h"
#include "scenes/jarumbotol/JarumBotolStage.h"
#include "services/AdManager.h"

using namespace Tavoro::JarumBotol;

namespace {

constexpr int kOpponents = 3;

// The background music, which mutes and unmutes with the sound switch.
void BuildMusic() {
    GameObject* music = GameObject::Create("Music");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = MusicSynth::BackgroundLoop();
    source->loop = true;
    music->AddComponent<Backsound>();
}

GameManager* BuildSettings(const JarumBotolInterface& ui) {
    auto* settings = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The settings get the switches' transforms rather than their buttons, because the "on" and
    // "off" pictures are the children of those transforms.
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
    // Wiring needs both managers, and this is the first point where both exist.
    WireJarumBotolInterface(ui, level, settings);
}

}  // namespace

void BuildJarumBotolScene() {
    BuildJarumBotolScene(kOpponents);
}

void BuildJarumBotolScene(int opponents) {
    BuildSoundPlayerObject();
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();
    BuildMusic();
    ParticleSystem* confetti = Stage::BuildStage();
    // The player always has a lane, and zero or negative counts add none: 3 opponents give 4
    // lanes, while 0 and -2 both give 1.
    const int laneCount = 1 + (opponents > 0 ? opponents : 0);
    const JarumBotolInterface ui = BuildJarumBotolInterface(laneCount);
    GameManager* settings = BuildSettings(ui);
    BuildLevelManager(ui, confetti, settings);
    // The same count built ui.lanes, so the index stays in range and each stage lane lines up with
    // its labels on screen.
    for (int i = 0; i < laneCount; ++i) Stage::BuildLane(i, laneCount, ui.lanes[i]);
}
