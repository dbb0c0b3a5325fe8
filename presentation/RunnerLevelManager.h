#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"
#include "presentation/ItemCollectUI.h"
#include "presentation/RunnerRecord.h"

class Camera;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class SettingsController;
class Text;

// What the level controllers of the two runners share: the panels and labels they keep, the
// choice of the level to build, the opening panel after a build, the tutorial and the pause
// that ease game time down and back up, the flying coins, and the scores both end sequences
// settle. Each runner's LevelManager adds its own characters and its end sequences.
class RunnerLevelManager : public Component {
public:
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
    int CollectedCoin = 0;
    bool Paused = false;
    bool Resuming = false;
    Ref<Camera> MainCamera;
    Ref<GameObject> CurrentLevel;
    Coroutine WinShowRoutine;
    Coroutine GameOverShowRoutine;
    std::vector<ItemCollectUI> ItemCollects;

    // Flies the collect effects, then eases game time while it is held.
    void Update() override;

    // Builds a level; NewLevel false replays the repeatable level built last.
    virtual void Generate(bool NewLevel) = 0;
    // Rebuilds and saves; NewGame first advances the level number.
    void Restart(bool NewGame);
    // Tells the analytics that the race or run of the current level has begun.
    void ReportRunStarted() const;
    // Shows the tutorial once per install, holding game time down until it is closed.
    void CheckTutorial();
    void StopTutorial();
    void Pause();
    void Resume();
    void SetLevelProgress(float Progress);
    float ParametricBlend(float t) const;
    // One coin taken at WorldPosition: counted at once, on the balance when it lands.
    void CollectCoin(const Vector3& WorldPosition);
    // Start the end sequences unless one of the same kind is running.
    void SetWin();
    void SetGameOver();
    // Lands the coins still flying to the counter and saves, for a player leaving the level.
    void SaveBeforeLeaving();

protected:
    // The save record's fields of this runner, in the shared record.
    using Record = RunnerRecord;
    virtual Record GameRecord() const = 0;
    // How the log lines name the game ("Balap Karung"), and how the analytics do ("balapkarung").
    virtual std::string_view GameName() const = 0;
    virtual std::string_view GameId() const = 0;
    virtual Routine iSetWin() = 0;
    virtual Routine iSetGameOver() = 0;

    // The shared part of creation: the skin catalogue is registered (characters dress in the
    // current skin as they are made), the settings controller makes the save record, the
    // main camera is found.
    void SetUp(SettingsController* settings);
    // The shared start of a build: the level's count and labels start afresh, the old level
    // and its end sequences go, and the chosen level is cloned into CurrentLevel.
    void BuildChosenLevel(bool NewLevel);
    // The opening panel after a build, saved.
    void ShowOpeningPanel();
    void ShowLevelAndCoins();
    // Best rises to the running score; the running score and the level's coins are shown,
    // the coins as coinsText reads them.
    void SettleScores(const std::string& coinsText);
    void ShowBestScore();
    // Hides the in-play and opening panels and shows one end panel.
    void ShowOnly(const Ref<GameObject>& menu);
    // Tells the analytics the level has ended; a won level also posts its running score.
    void ReportLevelEnd(bool won) const;

private:
    // How the analytics name the level being played: "bakiak 3".
    std::string AnalyticsLevel() const;
    // The level template for this build, updating the save record's last and played levels.
    const Template* ChooseLevel(bool NewLevel);
    void LandCoin();
};
