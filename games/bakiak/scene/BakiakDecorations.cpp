/*
 * Builds the roadside dressing from scaled primitives parented to the level's transform. The three
 * functions the header declares share the palette and sizes below and put every mesh through
 * Piece, which leaves shadows off unless the caller asks for them. The road's middle is x = 0, so
 * each works out one x from half the road's width and mirrors it to the other side.
 * AddFlagsAndBunting goes through AddFlag and AddBunting, while the other two place their pieces
 * directly. Nothing is remembered between calls, so colour patterns start afresh each time.
 */
#include "games/bakiak/scene/BakiakDecorations.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "presentation/FlagWave.h"
#include "presentation/WorldBuilder.h"

namespace Tavoro::Bakiak {

namespace {

const Color kRed = Color::FromHex(0xCE1126FFu);
const Color kWhite = Color::FromHex(0xF7F5EFFFu);
const Color kPole = Color::FromHex(0x8A8F98FFu);
const Color kCord = Color::FromHex(0x4A3B2AFFu);

constexpr float kKerbLength = 2.0f;
constexpr float kKerbWidth = 0.35f;
constexpr float kKerbHeight = 0.16f;
// Flags stand this far beyond the road's edge, one side then the other, this far apart.
constexpr float kFlagOutside = 0.8f;
constexpr float kFlagSpacing = 10.0f;
constexpr float kPoleHeight = 2.6f;
// Bunting hangs from every third pair of poles, sagging in its middle.
constexpr int kPolesPerBunting = 3;
constexpr float kBuntingHeight = 3.3f;
constexpr float kBuntingSag = 0.6f;
constexpr float kPennantSpacing = 0.55f;
constexpr float kArchHeight = 4.2f;

MeshRenderer* Piece(const std::string& name, Transform* parent, PrimitiveType shape,
                    const Vector3& at, const Vector3& scale, const Color& color,
                    bool castsShadow = false) {
    GameObject* object = MakeChild(name, parent, at);
    object->transform()->SetLocalScale(scale);
    MeshRenderer* mesh = AddMesh(object, shape, color);
    mesh->castShadows = castsShadow;
    return mesh;
}

// A pole with a red-over-white flag flying from its top toward the road.
void AddFlag(Transform* level, float x, float z) {
    GameObject* flag = GameObject::Create("Flag", level);
    flag->transform()->SetLocalPosition({x, 0.0f, z});
    Transform* t = flag->transform();
    // Centre and y scale are both half the height, which suits a cylinder two units tall at scale
    // 1: the pole stands from 0 to 2.6.
    Piece("Pole", t, PrimitiveType::Cylinder, {0.0f, kPoleHeight / 2.0f, 0.0f},
          {0.07f, kPoleHeight / 2.0f, 0.07f}, kPole, true);
    GameObject* cloth = GameObject::Create("Cloth", t);
    cloth->transform()->SetLocalPosition({0.0f, kPoleHeight - 0.3f, 0.0f});
    // Cloth on the left side (x below 0) extends toward positive x and on the right toward
    // negative x, so both fly over the road.
    const float toward = x < 0.0f ? 1.0f : -1.0f;
    Piece("Red", cloth->transform(), PrimitiveType::Cube, {toward * 0.45f, 0.14f, 0.0f},
          {0.85f, 0.28f, 0.03f}, kRed);
    Piece("White", cloth->transform(), PrimitiveType::Cube, {toward * 0.45f, -0.14f, 0.0f},
          {0.85f, 0.28f, 0.03f}, kWhite);
    // Neighbouring flags 10 apart get phases 3.7 apart; the two facing each other at one z share a
    // phase.
    cloth->AddComponent<FlagWave>()->Phase = z * 0.37f;
}

// Pennants on a cord between the two poles at z, hanging lowest in the middle.
void AddBunting(Transform* level, float z, float halfSpan) {
    GameObject* bunting = GameObject::Create("Bunting", level);
    bunting->transform()->SetLocalPosition({0.0f, 0.0f, z});
    Transform* t = bunting->transform();
    // The cast drops the fraction: a halfSpan of 4 gives 8 / 0.55 = 14.5, so 14 pennants and 15
    // cord pieces, from x = -4 to 3.7. halfSpan must be above 0, as x is divided by it below.
    const int pennants = static_cast<int>(2.0f * halfSpan / kPennantSpacing);
    for (int i = 0; i <= pennants; ++i) {
        const float x = -halfSpan + kPennantSpacing * static_cast<float>(i);
        const float u = x / halfSpan;
        // A parabola over u from -1 to 1: 3.3 at the ends, 2.85 at u = 0.5 and 2.7 in the middle.
        const float y = kBuntingHeight - kBuntingSag * (1.0f - u * u);
        Piece("Cord", t, PrimitiveType::Cube, {x, y, 0.0f}, {kPennantSpacing, 0.03f, 0.03f}, kCord);
        // Pennants hang halfway between neighbouring cord pieces, so the last piece has none after
        // it.
        if (i == pennants) break;
        MeshRenderer* pennant =
            Piece("Pennant", t, PrimitiveType::Cube, {x + kPennantSpacing / 2.0f, y - 0.2f, 0.0f},
                  {0.26f, 0.26f, 0.02f}, i % 2 == 0 ? kRed : kWhite);
        pennant->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 45.0f));
    }
}

}  // namespace

void AddKerbs(Transform* level, float from, float to, float roadWidth) {
    // Half a kerb beyond the road's edge, so the kerb's inner face meets the edge and takes no
    // road width.
    const float x = roadWidth / 2.0f + kKerbWidth / 2.0f;
    int index = 0;
    // z is a stone's centre. A remainder longer than half a stone still gets a whole one: from 0
    // to 5.5 gives centres 1, 3 and 5, reaching 6.
    for (float z = from + kKerbLength / 2.0f; z < to; z += kKerbLength, ++index) {
        const Color& color = index % 2 == 0 ? kRed : kWhite;
        for (float side : {-1.0f, 1.0f}) {
            Piece("Kerb", level, PrimitiveType::Cube, {side * x, kKerbHeight / 2.0f - 0.04f, z},
                  {kKerbWidth, kKerbHeight, kKerbLength}, color);
        }
    }
}

void AddFlagsAndBunting(Transform* level, float from, float to, float roadWidth) {
    const float x = roadWidth / 2.0f + kFlagOutside;
    int index = 0;
    for (float z = from; z <= to; z += kFlagSpacing, ++index) {
        AddFlag(level, -x, z);
        AddFlag(level, x, z);
        // The pairs with index 1, 4, 7 and so on carry bunting: starting from 6, those at z = 16,
        // 46 and 76. The poles' own x serves as the half span.
        if (index % kPolesPerBunting == 1) AddBunting(level, z, x);
    }
}

void AddArch(Transform* level, float z, float roadWidth, const char* caption) {
    // The test comes first because a null pointer must not be added to a std::string.
    GameObject* arch = GameObject::Create(caption ? std::string("Arch ") + caption : "Arch", level);
    arch->transform()->SetLocalPosition({0.0f, 0.0f, z});
    Transform* t = arch->transform();
    const float x = roadWidth / 2.0f + 0.5f;
    constexpr int kBands = 6;
    const float band = kArchHeight / kBands;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kBands; ++i) {
            // Only the lowest band of each pillar casts a shadow.
            Piece("Pillar", t, PrimitiveType::Cube,
                  {side * x, band * (static_cast<float>(i) + 0.5f), 0.0f}, {0.45f, band, 0.45f},
                  i % 2 == 0 ? kRed : kWhite, i == 0);
        }
    }
    Piece("Beam", t, PrimitiveType::Cube, {0.0f, kArchHeight + 0.35f, 0.0f},
          {2.0f * x + 0.8f, 0.7f, 0.35f}, kRed);
    Piece("Band", t, PrimitiveType::Cube, {0.0f, kArchHeight - 0.05f, 0.0f},
          {2.0f * x + 0.6f, 0.12f, 0.4f}, kWhite);
    if (!caption) return;
    GameObject* label = GameObject::Create("Caption", t);
    // The beam is 0.35 deep, so its near face is at -0.175; -0.2 keeps the text just in front of
    // it, on the side the line comes from.
    label->transform()->SetLocalPosition({0.0f, kArchHeight + 0.35f, -0.2f});
    auto* text = label->AddComponent<Text>();
    text->SetText(caption);
    text->SetFontSize(55);
    text->SetColor(kWhite);
}

}  // namespace Tavoro::Bakiak
