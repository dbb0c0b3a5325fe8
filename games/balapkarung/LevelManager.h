#pragma once

#include <string>
#include <vector>

#include "games/balapkarung/ItemCollectUI.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

class Camera;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;

namespace Tavoro::BalapKarung {

class AI;
class GameManager;
class Player;

// The sack race's level controller, one per scene. It chooses and builds each level with the
// player's racer and the computer opponent, puts dancers where the level asks for spectators,
// keeps the labels, shows the panels, flies the coins to the counter, settles a won or given-up
// race, and eases game time down for the tutorial and pause and back up afterwards.
class LevelManager : public Component {
public:
    static constexpr const char* kLeaderboard = "Balap Karung";
    // Both end sequences wait this long, in game time, before they settle the level.
    static constexpr float kEndSequenceDelay = 2.0f;

    Ref<GameObject> InGameMenu;
    Ref<GameObject> MainMenu;
    Ref<GameObject> WinMenu;
    Ref<GameObject> GameOverMenu;
    Ref<GameObject> TutorialMenu;
    Ref<GameObject> InGameMainMenu;
    Template DebugLevel;
    std::vector<Template> StaticLevels;
    std::vector<Template> RepeatableLevels;
    Template Player;
    Template AI;
    Template CoinCollectPref;
    Template StrangerBodyPref;
    std::vector<Ref<Text>> CoinText;
    std::vector<Ref<Text>> CollectedCoinText;
    std::vector<Ref<Text>> LevelText;
    std::vector<Ref<Text>> MainScoreText;
    std::vector<Ref<Text>> BestScoreText;
    Ref<Image> LevelProgressBar;
    Ref<Image> CoinIcon;
    Ref<RectTransform> UIParticlesParent;
    Ref<ParticleSystem> FinishConvettiFX;
    bool HasWinner = false;
    int CollectedCoin = 0;
    bool Paused = false;
    bool Resuming = false;
    Ref<GameManager> GManager;
    Ref<Camera> MainCamera;
    Ref<BalapKarung::Player> MainPlayer;
    Ref<BalapKarung::AI> MainAI;
    Ref<GameObject> CurrentLevel;
    Coroutine WinShowRoutine;
    Coroutine GameOverShowRoutine;
    std::vector<ItemCollectUI> ItemCollects;

    void Awake() override;
    void Update() override;

    // Builds a level; NewLevel false replays the repeatable level built last.
    void Generate(bool NewLevel);
    // Rebuilds; NewGame first advances the level number.
    void Restart(bool NewGame);
    void CheckTutorial();
    void StopTutorial();
    void Pause();
    void Resume();
    void SetLevelProgress(float Progress);
    float ParametricBlend(float t) const;

    void CollectCoin(const Vector3& WorldPosition);
    void SetWin();
    void SetGameOver();

    // The text a coin count reads on the end panels: "3 Coin", with no plural.
    static std::string CoinLabel(int coins);

private:
    // The level template for this build, updating the save record's last and played levels.
    const Template* ChooseLevel(bool NewLevel);
    void RemoveLevel();
    void BuildRacers();
    void ReplaceStrangers();
    void ReframeCamera();
    void ShowLevelAndCoins();
    void LandCoin();
    // Scores and labels both end sequences settle alike; Best rises to the running score.
    void SettleScores();
    void ShowOnly(const Ref<GameObject>& menu);

    Routine iSetWin();
    Routine iSetGameOver();
};

}  // namespace Tavoro::BalapKarung
