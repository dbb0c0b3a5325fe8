/*
 * Takes the shared runner interface, fills it with this game's texts and adds a give-up button to
 * the in-game menu. Building comes first, because wiring attaches its listener to the button that
 * building made. A press ends the run through the level manager, but only while the main player is
 * playing.
 */
#include "scenes/balapkarung/BalapKarungInterface.h"

#include "games/balapkarung/GameManager.h"
#include "games/balapkarung/LevelManager.h"
#include "games/balapkarung/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "presentation/InterfaceBuilder.h"

namespace Tavoro::BalapKarung {

namespace {

const RunnerTexts kTexts{
    .title = "BALAP KARUNG",
    .titleColor = Color(0.75f, 0.08f, 0.1f),
    .tapToPlay = "Touch to start, drag to lean",
    .tutorial =
        "Drag left to lean forward and hop far, right to lean back and hop high. "
        "Clear the gates, burst through the walls!",
    .noCoins = LevelManager::CoinLabel(0),
};

const Color kGiveUp(0.55f, 0.55f, 0.58f, 1.0f);

void GiveUp(LevelManager& level) {
    Player* racer = level.MainPlayer.Get();
    if (!racer || !racer->IsPlaying) return;
    // The flag is cleared before the game-over call, so a second press stops at the check above
    // and does not end the same run twice.
    racer->IsPlaying = false;
    level.SetGameOver();
}

}  // namespace

BalapKarungInterface BuildBalapKarungInterface() {
    BalapKarungInterface ui;
    // The shared builder fills only the base part of ui. It has to run before the button is made,
    // since the button hangs under inGameMainMenu.
    static_cast<RunnerInterface&>(ui) = BuildRunnerInterface(kTexts, {});
    // The anchor is the top right corner and the pivot the middle. At 90 wide and centred 55 in,
    // the button keeps 10 units from the right edge.
    ui.giveUpButton = MakeLabelledButton("GiveUpButton", ui.inGameMainMenu->transform(),
                                         {{1.0f, 1.0f}, {0.5f, 0.5f}, {-55, -80}, {90, 40}},
                                         kGiveUp, "Give up", 18);
    return ui;
}

void WireBalapKarungInterface(const BalapKarungInterface& ui, LevelManager* level,
                              GameManager* settings) {
    WireRunnerInterface(ui, level, settings);
    const Ref<LevelManager> lm = level;
    ui.giveUpButton->onClick.AddPersistentListener([lm] {
        // The Ref is tested at each press, so a press without a live level manager does nothing.
        if (lm) GiveUp(*lm);
    });
}

}  // namespace Tavoro::BalapKarung
