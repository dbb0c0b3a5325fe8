#pragma once

#include "games/jarumbotol/Character.h"

namespace Tavoro::JarumBotol {

class LevelManager;

// The player's lane. A tap that lands on no interface element starts the match when none is
// running, and drops the nail while the arrow swings; every drop writes the match's hits to
// the save record.
class Player : public Character {
public:
    static constexpr const char* kPlayerName = "Kamu";

    void Awake() override;
    void Update() override;

    // True when no opponent has more hits: a tie goes to the player.
    bool IsWinner() const;
    static bool IsPointerOverUIElement();

private:
    void BeginPlay();

    Ref<LevelManager> LManager;
};

}  // namespace Tavoro::JarumBotol
