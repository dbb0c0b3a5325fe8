/*
 * Turns the player's taps into the start of a match and into nail drops. Update runs the shared
 * lane step first, then reads one tap, which either drops or calls BeginPlay. BeginPlay switches
 * the menus, then sets every lane and the level manager playing.
 */
#include "games/jarumbotol/Player.h"

#include "core/GameData.h"
#include "games/jarumbotol/AI.h"
#include "games/jarumbotol/JarumBotolRecord.h"
#include "games/jarumbotol/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"

namespace Tavoro::JarumBotol {

void Player::Awake() {
    Name = kPlayerName;
    OnBaseAwake();
    LManager = FindObjectOfType<LevelManager>();
}

void Player::Update() {
    OnBaseUpdate();
    const bool tapped = Input::PointerDown() && !IsPointerOverUIElement();
    if (Moving && IsPlaying && tapped) {
        Drop();
        // Written after Drop returns, so the record gets Score as the drop left it; without
        // GameData::Main nothing is written.
        if (GameData::Main) JarumBotolRecord::Shared().MainScore() = Score;
    }
    // The tap that starts a match never drops as well: the drop above needed IsPlaying.
    if (!IsPlaying && tapped) BeginPlay();
}

void Player::BeginPlay() {
    if (LManager) {
        LManager->ToggleShowNail(true);
        if (LManager->MainMenu) LManager->MainMenu->SetActive(false);
        if (LManager->InGameMenu) LManager->InGameMenu->SetActive(true);
    }
    for (Character* lane : FindObjectsOfType<Character>()) lane->IsPlaying = true;
    if (LManager) {
        LManager->IsPlaying = true;
        LManager->ReportMatchStarted();
    }
    IsPlaying = true;
}

bool Player::IsWinner() const {
    // With 4 hits against 4 and 3 the player wins, against 5 not; with no opponents the loop is
    // empty and the player wins.
    for (const AI* opponent : FindObjectsOfType<AI>()) {
        if (opponent->Score > Score) return false;
    }
    return true;
}

bool Player::IsPointerOverUIElement() {
    return EventSystem::IsPointerOverGameObject(Input::PointerPosition());
}

}  // namespace Tavoro::JarumBotol
