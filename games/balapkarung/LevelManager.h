#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "presentation/ItemCollectUI.h"
#include "presentation/RunnerLevelManager.h"

namespace Tavoro::BalapKarung {

class AI;
class GameManager;
class Player;

// The sack race's level controller, one per scene. It chooses and builds each level with the
// player's racer and the computer opponent, puts dancers where the level asks for spectators,
// reframes the camera, keeps the labels, shows the panels, flies the coins to the counter,
// settles a won or given-up race, and eases game time down for the tutorial and pause.
class LevelManager : public RunnerLevelManager {
public:
    static constexpr const char* kLeaderboard = "Balap Karung";

    Template Player;
    Template AI;
    // Show the player's place on the win panel.
    std::vector<Ref<Text>> FinishOrderText;
    bool HasWinner = false;
    // Whether the player crossed the finish line before the opponent.
    bool PlayerCameFirst = false;
    Ref<GameManager> GManager;
    Ref<BalapKarung::Player> MainPlayer;
    Ref<BalapKarung::AI> MainAI;

    void Awake() override;

    // Builds a level; NewLevel false replays the repeatable level built last.
    void Generate(bool NewLevel) override;

    // The text a coin count reads on the end panels: "3 Coin", with no plural.
    static std::string CoinLabel(int coins);
    // What the win panel says of the player's place: "Kamu juara 1!" or "Kamu juara 2".
    static std::string PlaceLabel(bool first);

protected:
    Record GameRecord() const override;
    std::string_view GameName() const override { return "Balap Karung"; }
    std::string_view GameId() const override { return "balapkarung"; }
    Routine iSetWin() override;
    Routine iSetGameOver() override;

private:
    void BuildRacers();
    void PlayConfetti();
    void ReframeCamera();
};

}  // namespace Tavoro::BalapKarung
