#pragma once

#include <string>
#include <string_view>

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
    bool HasWinner = false;
    Ref<GameManager> GManager;
    Ref<BalapKarung::Player> MainPlayer;
    Ref<BalapKarung::AI> MainAI;

    void Awake() override;

    // Builds a level; NewLevel false replays the repeatable level built last.
    void Generate(bool NewLevel) override;

    // The text a coin count reads on the end panels: "3 Coin", with no plural.
    static std::string CoinLabel(int coins);

protected:
    Record GameRecord() const override;
    std::string_view GameName() const override { return "Balap Karung"; }
    std::string_view GameId() const override { return "balapkarung"; }
    Routine iSetWin() override;
    Routine iSetGameOver() override;

private:
    void BuildRacers();
    void ReframeCamera();
};

}  // namespace Tavoro::BalapKarung
