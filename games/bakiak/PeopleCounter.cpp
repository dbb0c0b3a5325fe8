/*
 * Compares the line's head count with the last shown one each frame and turns a difference into
 * new text, a timed size pop and a floating note of the change.
 */
#include "games/bakiak/PeopleCounter.h"

#include <cmath>
#include <string>

#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace Tavoro::Bakiak {

namespace {
const Color kJoined = Color::FromHex(0x3DDC5AFFu);
const Color kLost = Color::FromHex(0xFF4A3DFFu);
}  // namespace

void PeopleCounter::Start() {
    Line = GetComponent<Player>();
    LManager = FindObjectOfType<LevelManager>();
    if (Line) Show(static_cast<int>(Line->GetBodies().size()));
    // Starting with the pop already over, and the count already shown, keeps the first people from
    // appearing as a gain.
    SincePop = PopTime;
}

void PeopleCounter::LateUpdate() {
    if (!Line || !Label) return;
    const int people = static_cast<int>(Line->GetBodies().size());
    if (people != Shown) {
        const int change = people - Shown;
        Show(people);
        SincePop = 0.0f;
        if (LManager) {
            LManager->FloatText((change > 0 ? "+" : "") + std::to_string(change),
                                change > 0 ? kJoined : kLost, Label->transform()->position());
        }
    }
    SincePop += Time::deltaTime();
    // Half-way through the default 0.3 seconds pop is 0.3, so size 90 becomes 117; a PopTime of
    // zero never reaches the division.
    const float pop = SincePop < PopTime ? PopGrowth * (1.0f - SincePop / PopTime) : 0.0f;
    Label->SetFontSize(static_cast<int>(std::lround(static_cast<float>(FontSize) * (1.0f + pop))));
}

void PeopleCounter::Show(int people) {
    Shown = people;
    if (!Label) return;
    Label->SetText(people > 0 ? std::to_string(people) : "");
}

}  // namespace Tavoro::Bakiak
