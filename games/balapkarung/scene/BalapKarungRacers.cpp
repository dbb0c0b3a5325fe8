/*
 * Builds the templates of both racers from one recipe: a character model, a sack, a physics body
 * and the component that plays the racer. The player and the opponent differ only in name, lane,
 * sack colours and the type of that component. The component is added last, when the sack and the
 * body are already in place.
 */
#include "games/balapkarung/scene/BalapKarungRacers.h"

#include <string>

#include "games/balapkarung/AI.h"
#include "games/balapkarung/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/CharacterModel.h"

namespace Tavoro::BalapKarung {

namespace {

// The body is a capsule the height of the figure, its middle at the racer's origin, so the
// ground probes cast down from inside it.
constexpr float kBodyHeight = 1.9f;
constexpr float kBodyRadius = 0.35f;
constexpr float kMass = 1.0f;
constexpr PhysicsMaterial kSackCloth{.friction = 0.3f, .bounciness = 0.0f};

constexpr CharacterState kStates[] = {
    {"Idle1", 2.0f}, {"Idle2", 2.2f}, {"Idle3", 2.4f}, {"Idle4", 2.6f},
    {"Jump", 0.6f},  {"Dance", 1.6f}, {"Lose1", 2.0f}, {"Lose2", 1.8f},
};
// Each trigger shares its name with a state above. Idle1 has no trigger and is instead named on
// its own when the animator is made.
constexpr const char* kTriggers[] = {"Idle2", "Idle3", "Idle4", "Jump", "Dance", "Lose1", "Lose2"};

struct SackLook {
    Color cloth;
    Color band;
};

// A sack from the feet to the hips, with a band round its top.
GameObject* AddSack(Transform* racer, const SackLook& look) {
    GameObject* sack = GameObject::Create("Karung", racer);
    // Puts the sack's middle 0.5 above the bottom of the capsule, at -0.45 from the racer's
    // origin.
    sack->transform()->SetLocalPosition({0.0f, -kBodyHeight / 2.0f + 0.5f, 0.0f});
    sack->transform()->SetLocalScale({0.66f, 0.5f, 0.66f});
    auto* cloth = sack->AddComponent<MeshRenderer>();
    cloth->primitive = PrimitiveType::Cylinder;
    cloth->color = look.cloth;
    GameObject* band = GameObject::Create("Band", sack->transform());
    // The band is a child of the sack, so these numbers are multiplied by the sack's scale: 0.85
    // becomes 0.425 above its middle, and the factor 1.06 makes it slightly wider than the cloth.
    band->transform()->SetLocalPosition({0.0f, 0.85f, 0.0f});
    band->transform()->SetLocalScale({1.06f, 0.18f, 1.06f});
    auto* mesh = band->AddComponent<MeshRenderer>();
    mesh->primitive = PrimitiveType::Cylinder;
    mesh->color = look.band;
    return sack;
}

void AddBody(GameObject* racer) {
    auto* capsule = racer->AddComponent<CapsuleCollider>();
    capsule->SetHeight(kBodyHeight);
    capsule->SetRadius(kBodyRadius);
    capsule->SetMaterial(kSackCloth);
    auto* body = racer->AddComponent<Rigidbody>();
    body->SetMass(kMass);
    // Each racer keeps to its lane: nothing on the course may carry it sideways over the rails.
    body->SetConstraints(RigidbodyConstraints::FreezePositionX |
                         RigidbodyConstraints::FreezeRotation);
}

// Racer must be a component with a Karung member that can hold the sack. The name, lane and
// colours are copied into the function, so each build has its own.
template <class Racer>
Template MakeRacerTemplate(const std::string& name, float laneX, const SackLook& look) {
    return Template(name, [name, laneX, look] {
        CharacterModel character = BuildCharacterModel(name, RacerAnimator());
        GameObject* racer = character.root;
        Transform* model = racer->transform()->GetChild(0);
        // The origin of the racer is the middle of its capsule, so the model is lowered by half
        // the height, 0.95, to bring its own origin to the capsule's bottom.
        model->SetLocalPosition({0.0f, -kBodyHeight / 2.0f, 0.0f});
        GameObject* sack = AddSack(racer->transform(), look);
        AddBody(racer);
        // The extra 0.02 starts the capsule's bottom just above y = 0 instead of touching it.
        racer->transform()->SetPosition({laneX, kBodyHeight / 2.0f + 0.02f, 0.0f});
        racer->AddComponent<Racer>()->Karung = sack;
        return racer;
    });
}

}  // namespace

std::shared_ptr<const AnimatorController> RacerAnimator() {
    // Made on the first call, which comes when a racer is first built, and shared by every racer
    // after that.
    static const std::shared_ptr<const AnimatorController> controller =
        MakeCharacterAnimator(kStates, kTriggers, "Idle1");
    return controller;
}

Template MakePlayerTemplate() {
    return MakeRacerTemplate<Player>("Player", kPlayerLaneX,
                                     {Color(0.93f, 0.93f, 0.9f), Color(0.85f, 0.1f, 0.12f)});
}

Template MakeOpponentTemplate() {
    return MakeRacerTemplate<AI>("Opponent", kOpponentLaneX,
                                 {Color(0.62f, 0.5f, 0.32f), Color(0.2f, 0.35f, 0.7f)});
}

}  // namespace Tavoro::BalapKarung
