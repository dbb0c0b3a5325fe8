/*
 * Supplies the sack race's own texts to the shared runner interface and adds the give-up click to
 * the wiring that interface brings. The interface has to be built first, since both the label
 * search and the wiring work on the controls it returns.
 */
#include "games/balapkarung/scene/BalapKarungInterface.h"

#include "games/balapkarung/GameManager.h"
#include "games/balapkarung/LevelManager.h"
#include "games/balapkarung/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"

namespace Tavoro::BalapKarung {

namespace {

const RunnerTexts kTexts{
    .title = "BALAP KARUNG",
    .tapToPlay = "Sentuh untuk mulai, geser untuk condong",
    .tutorial =
        "Geser ke kiri untuk condong ke depan dan melompat jauh, ke kanan untuk condong ke "
        "belakang dan melompat tinggi. Lewati palang, tembus dinding bata!",
    .noCoins = LevelManager::CoinLabel(0),
    .giveUp = "Menyerah",
};

void GiveUp(LevelManager& level) {
    Player* racer = level.MainPlayer.Get();
    // The flag is cleared before the level ends, so a second tap returns here instead of ending
    // the level twice.
    if (!racer || !racer->IsPlaying) return;
    racer->IsPlaying = false;
    level.SetGameOver();
}

}  // namespace

BalapKarungInterface BuildBalapKarungInterface() {
    return BuildRunnerInterface(kTexts, {});
}

std::vector<Ref<Text>> PlaceLabels(const BalapKarungInterface& ui) {
    std::vector<Ref<Text>> labels;
    for (Text* text : ui.winMenu->GetComponentsInChildren<Text>(true)) {
        // The match is by object name, so a title object under another name would be left out of
        // the list.
        if (text->gameObject()->name() == "Title") labels.push_back(text);
    }
    return labels;
}

void WireBalapKarungInterface(const BalapKarungInterface& ui, LevelManager* level,
                              GameManager* settings) {
    WireRunnerInterface(ui, level, settings);
    // The listener keeps a Ref and tests it at each click, so a click on an empty one does
    // nothing.
    const Ref<LevelManager> lm = level;
    ui.giveUpButton->onClick.AddPersistentListener([lm] {
        if (lm) GiveUp(*lm);
    });
}

}  // namespace Tavoro::BalapKarung
