#include "games/bakiak/PeopleCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/bakiak/LevelManager.h"
#include "games/bakiak/MainObstacle.h"
#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace Tavoro::Bakiak {

namespace {

const Color kJoined = Color::FromHex(0x3DDC5AFFu);
const Color kLost = Color::FromHex(0xFF4A3DFFu);

// The game's font draws a digit at most this wide and this high for each pixel of the size a
// label is drawn at (its ink, a little generously).
constexpr float kDigitWidth = 0.7f;
constexpr float kDigitHeight = 0.9f;
// How far along the road a gate can stand from the count and still come near it on screen.
constexpr float kNearAlong = 8.0f;

// Where a label standing in the world lies on screen as the interface draws it: centred on its
// place, as high as its font size in world units seen from the camera. None when the camera
// does not show it.
std::optional<Rect> ScreenBox(const Text& label, const Camera& camera) {
    if (!label.isActiveAndEnabled() || label.text().empty()) return std::nullopt;
    const Vector3 place = label.transform()->position();
    const float height = static_cast<float>(label.fontSize()) * Text::kWorldUnitsPerFontSize;
    const Vector3 at = camera.WorldToScreenPoint(place);
    const Vector3 top = camera.WorldToScreenPoint(place + Vector3::up() * height);
    if (at.z <= camera.nearClipPlane || top.z <= camera.nearClipPlane) return std::nullopt;
    const float pixels = std::fabs(top.y - at.y);
    const float width = pixels * kDigitWidth * static_cast<float>(label.text().size());
    const float tall = pixels * kDigitHeight;
    return Rect(at.x - width / 2.0f, at.y - tall / 2.0f, width, tall);
}

// How far apart two boxes stand: the larger of the gaps across and up, below zero when they
// overlap.
float Gap(const Rect& a, const Rect& b) {
    const float across = std::max(a.xMin() - b.xMax(), b.xMin() - a.xMax());
    const float up = std::max(a.yMin() - b.yMax(), b.yMin() - a.yMax());
    return std::max(across, up);
}

}  // namespace

void PeopleCounter::Start() {
    Line = GetComponent<Player>();
    LManager = FindObjectOfType<LevelManager>();
    if (Label) Ink = Label->color();
    if (Line) Show(static_cast<int>(Line->GetBodies().size()));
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
    Pop();
    KeepClearOfGateNumbers();
}

void PeopleCounter::Pop() {
    SincePop += Time::deltaTime();
    const float pop = SincePop < PopTime ? PopGrowth * (1.0f - SincePop / PopTime) : 0.0f;
    Label->SetFontSize(static_cast<int>(std::lround(static_cast<float>(FontSize) * (1.0f + pop))));
}

void PeopleCounter::KeepClearOfGateNumbers() {
    float shown = 1.0f;
    if (const std::optional<float> gap = GapToNearestGateNumber()) {
        shown = std::clamp((*gap - FadeTo) / std::max(FadeFrom - FadeTo, 1e-3f), 0.0f, 1.0f);
    }
    Color ink = Ink;
    ink.a *= shown;
    Label->SetColor(ink);
}

std::optional<float> PeopleCounter::GapToNearestGateNumber() {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const std::optional<Rect> count = ScreenBox(*Label, *camera);
    if (!count) return std::nullopt;
    std::optional<float> nearest;
    const float here = Label->transform()->position().z;
    World::Current().FindObjectsOfType(Gates);
    for (const MainObstacle* gate : Gates) {
        // Only a gate a few steps from the count can come near it on screen: what lies on the
        // camera's line of sight through the count lies between the count and the road.
        if (std::fabs(gate->transform()->position().z - here) > kNearAlong) continue;
        const Text* number =
            gate->TextUI ? gate->TextUI->gameObject()->GetComponent<Text>() : nullptr;
        const std::optional<Rect> box = number ? ScreenBox(*number, *camera) : std::nullopt;
        if (!box) continue;
        const float gap = Gap(*count, *box);
        if (!nearest || gap < *nearest) nearest = gap;
    }
    return nearest;
}

void PeopleCounter::Show(int people) {
    Shown = people;
    if (!Label) return;
    Label->SetText(people > 0 ? std::to_string(people) : "");
}

}  // namespace Tavoro::Bakiak
