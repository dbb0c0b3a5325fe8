/*
 * Builds the Bakiak screen by giving the shared runner interface its texts and one extra element,
 * the emoji notice, and passes the wiring on to the shared code too. Build comes before wire,
 * which takes the finished interface.
 */
#include "games/bakiak/scene/BakiakInterface.h"

#include "games/bakiak/GameManager.h"
#include "games/bakiak/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/InterfaceBuilder.h"

namespace Tavoro::Bakiak {

namespace {

const RunnerTexts kTexts{
    .title = "BAKIAK",
    .tapToPlay = "Tahan dan geser untuk main",
    .tutorial =
        "Tahan dan geser ke kiri atau kanan untuk berbelok. Ajak orang yang menunggu di jalan: "
        "setiap balok berangka mengambil orang sebanyak angkanya.",
    .noCoins = "0",
    .giveUp = "",
};

Ref<RectTransform> BuildEmojiNotice(Transform* canvas) {
    const Vector2 middle(0.5f, 0.5f);
    RectTransform* notice =
        MakeElement("EmojiNotif", canvas, {Vector2::zero(), middle, Vector2::zero(), {64, 64}});
    Image* emoji = MakeImage("Emoji", notice->transform(),
                             {middle, middle, Vector2::zero(), {56, 56}}, Color::white());
    // Kept out of raycasts so the notice does not catch a drag that passes over it.
    emoji->SetRaycastTarget(false);
    notice->gameObject()->SetActive(false);
    return notice;
}

}  // namespace

BakiakInterface BuildBakiakInterface() {
    BakiakInterface ui;
    // Assigning through the base reference replaces only the RunnerInterface part, so the notice
    // that the callback stores in ui is kept.
    static_cast<RunnerInterface&>(ui) = BuildRunnerInterface(
        kTexts, [&ui](Transform* canvas) { ui.emojiNotif = BuildEmojiNotice(canvas); });
    return ui;
}

void WireBakiakInterface(const BakiakInterface& ui, LevelManager* level, GameManager* settings) {
    WireRunnerInterface(ui, level, settings);
}

}  // namespace Tavoro::Bakiak
