#pragma once

#include <memory>
#include <vector>

#include "games/bakiak/ItemCollectUI.h"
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
class Transform;
struct Sprite;

namespace Tavoro::Bakiak {

class GameManager;
class Player;

// The Bakiak level controller, one per scene. It chooses and builds each level, replaces its
// placeholders by waiting people, spectators and trees, clones the player's line, keeps the
// labels, shows the panels, runs the collect effects and the end sequences, and eases game time
// down for the tutorial and pause and back up afterwards.
class LevelManager : public Component {
public:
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
    Template CoinCollectPref;
    Template ScoreCollectPref;
    Template StrangerBodyPref;
    Template CollectableBodyPref;
    Template TreeMeshPref;
    std::vector<Ref<Text>> CoinText;
    std::vector<Ref<Text>> LevelText;
    std::vector<Ref<Text>> MainScoreText;
    std::vector<Ref<Text>> BestScoreText;
    std::vector<Ref<Text>> CollectedCoinText;
    std::vector<std::shared_ptr<const Sprite>> SadEmojis;
    std::vector<std::shared_ptr<const Sprite>> HappyEmojis;
    Ref<Image> LevelProgressBar;
    Ref<Image> CoinIcon;
    Ref<RectTransform> EmojiNotif;
    Ref<RectTransform> UIParticlesParent;
    Ref<ParticleSystem> FinishConvettiFX;
    int CollectedScore = 0;
    int CollectedCoin = 0;
    bool EmojiActive = false;
    bool Paused = false;
    bool Resuming = false;
    Ref<GameManager> GManager;
    Ref<Camera> MainCamera;
    Ref<Bakiak::Player> MainPlayer;
    Ref<GameObject> CurrentLevel;
    Ref<Transform> EmojiTargetHead;
    Coroutine WinShowRoutine;
    Coroutine GameOverShowRoutine;
    Coroutine EmojiShow;
    std::vector<ItemCollectUI> ItemCollects;

    void Awake() override;
    void Update() override;

    // Builds a level; NewLevel false replays the repeatable level built last.
    void Generate(bool NewLevel);
    // Rebuilds; NewGame first advances the level number.
    void Restart(bool NewGame);
    void CheckTutorial();
    // Tells the analytics that the run of the current level has begun.
    void ReportRunStarted() const;
    void StopTutorial();
    void Pause();
    void Resume();
    void SetLevelProgress(float Progress);
    float ParametricBlend(float t) const;
    // Dresses every waiting person in the player's skin, a moment after the build.
    Routine UpdateStrangers();

    void CollectCoin(const Vector3& WorldPosition);
    void CollectScore(int Score, const Vector3& Position);
    void ShowEmoji(bool isHappy, Transform* TargetHead);
    void SetWin();
    void SetGameOver();

private:
    // The level template for this build, updating the save record's last and played levels.
    const Template* ChooseLevel(bool NewLevel);
    const Template* ChooseRepeatableLevel(bool NewLevel);
    int DrawRandomRepeatable();
    void ReplacePlaceholders();
    void ShowLevelAndCoins();
    void LandCoin();
    void EaseTime();
    void FollowEmojiHead();
    void ShowEndTexts();
    void ShowOnly(const Ref<GameObject>& menu);

    Routine iSetWin();
    Routine iSetGameOver();
    Routine ShowEmoji();
};

}  // namespace Tavoro::Bakiak
