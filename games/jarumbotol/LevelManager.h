#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class ParticleSystem;
class Text;

namespace Tavoro::JarumBotol {

// Runs a Paku Botol match, one per scene: it readies the lanes and the opening screen, runs
// the match clock once the player's first tap has started it, judges the match when the clock
// runs out, plays the win or loss sequence, makes the next match 5 seconds longer after a win
// (up to a minute) and keeps the names the opponents draw from.
class LevelManager : public Component {
public:
    static constexpr const char* kLeaderboard = "Paku Botol";
    static constexpr float kShortestMatch = 30.0f;
    static constexpr float kLongestMatch = 60.0f;
    static constexpr float kWinLengthens = 5.0f;

    Ref<GameObject> InGameMenu;
    Ref<GameObject> MainMenu;
    Ref<GameObject> WinMenu;
    Ref<GameObject> GameOverMenu;
    std::vector<Ref<Text>> MainScoreText;
    std::vector<Ref<Text>> BestScoreText;
    Ref<Text> CountdownText;
    Ref<ParticleSystem> FinishConvettiFX;
    bool IsPlaying = false;

    LevelManager();

    void Awake() override;
    void Update() override;

    std::string GetRandomName() const;
    const std::vector<std::string>& Names() const { return AINames; }
    void ToggleShowNail(bool Show);
    // Readies a new match and shows the opening screen.
    void Restart();
    void SetWin();
    void SetGameOver();
    // Tells the analytics a match began; the player's lane calls it on the tap that starts one.
    void ReportMatchStarted() const;
    // Freeze and free the lanes; the match clock runs on either way.
    void Pause();
    void Resume();

private:
    void InitializeRecord();
    // The saved match length, mended into [30, 60] when the record holds anything else.
    float MatchDuration();
    void StopAllLanes();
    // The analytics' name of the match being played: the game and the match's length.
    std::string AnalyticsLevel() const;
    void ReportMatchEnd(bool won) const;
    void TakeBestScore();
    void ShowEndScores();
    void ShowOnly(const Ref<GameObject>& menu);

    Routine iSetWin();
    Routine iSetGameOver();

    bool hasStarted = false;
    Coroutine WinShowRoutine;
    Coroutine GameOverShowRoutine;
    float Countdown = 0.0f;
    std::vector<std::string> AINames;
};

}  // namespace Tavoro::JarumBotol
