/*
 * Assembles from code the objects the line game runs with: the people, the particle bursts and the
 * clog line itself. Each Template pairs a name with a builder function, so the parts are put
 * together in that function rather than loaded. Both kinds of people come from the same figure
 * builder and share one animator controller. The line's builder takes finished person and effect
 * templates and hands them to its Player component, together with the two clogs and the settings.
 */
#include "games/bakiak/scene/BakiakCharacters.h"

#include <string>

#include "games/bakiak/EffectLifetime.h"
#include "games/bakiak/PeopleCounter.h"
#include "games/bakiak/Player.h"
#include "games/bakiak/scene/BakiakPhysics.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "presentation/Bump.h"
#include "presentation/CharacterModel.h"
#include "presentation/FakeChild.h"

namespace Tavoro::Bakiak {

namespace {

// Each of these is also a state name in kStates. The other states there, such as Idle2 and Dance3,
// have no trigger of their own name.
constexpr const char* kTriggers[] = {"Idle1", "Run", "Push", "Dance1", "Dance2"};

constexpr CharacterState kStates[] = {
    {"Idle1", 2.0f},  {"Idle2", 2.2f},  {"Idle3", 2.4f},  {"Idle4", 2.6f}, {"Dance1", 1.6f},
    {"Dance2", 1.2f}, {"Dance3", 1.4f}, {"Dance4", 1.8f}, {"Run", 0.6f},   {"Push", 0.8f},
};

void AddFoot(Transform* leg, const char* tag) {
    // A child of the leg bone, so the foot, and a clog that follows it, moves with the animated
    // leg.
    GameObject* foot = GameObject::Create(tag, leg);
    foot->SetTag(tag);
    foot->transform()->SetLocalPosition({0.0f, -0.9f, 0.0f});
}

// A standing figure whose feet are tagged for the clogs to hang on.
GameObject* BuildCharacter(const std::string& name) {
    const CharacterModel character = BuildCharacterModel(name, CharacterAnimator());
    AddBodyPose(character);
    const auto& bones = character.skeleton.bones;
    // Bones are looked up by the enum's value, so the skeleton's bone order must agree with
    // SkinBone.
    AddFoot(bones[static_cast<int>(SkinBone::LeftLeg)].Get(), "LeftFoot");
    AddFoot(bones[static_cast<int>(SkinBone::RightLeg)].Get(), "RightFoot");
    return character.root;
}

// The builder captures name, colour and count by value, since it can run long after this call has
// returned.
Template Burst(const std::string& name, const Color& color, int count) {
    return Template(name, [name, color, count] {
        GameObject* effect = GameObject::Create(name);
        auto* particles = effect->AddComponent<ParticleSystem>();
        particles->duration = 0.5f;
        particles->loop = false;
        particles->startLifetime = 0.8f;
        particles->startSpeed = 3.0f;
        particles->startSize = 0.2f;
        particles->startColor = color;
        // Nothing trickles out over time: the whole count leaves in one burst, and without looping
        // it does not repeat.
        particles->rateOverTime = 0.0f;
        particles->burstCount = count;
        particles->coneAngle = 45.0f;
        particles->gravityModifier = 1.0f;
        // Longer than the 0.5 of emission plus the 0.8 a particle lives, 1.3 together, so no
        // particle is cut short.
        effect->AddComponent<EffectLifetime>()->Lifetime = 1.5f;
        return effect;
    });
}

// A clog plank: its follower hangs it on a foot of the back person, and its length scale,
// the number of people, stretches the board forward under the whole line. The board itself is
// wider than a shoe and pale wood, so it shows under the feet, and it jolts on a hit.
Transform* BuildStick(const char* name, Transform* line) {
    GameObject* stick = GameObject::Create(name, line);
    auto* follower = stick->AddComponent<FakeChild>();
    follower->FollowPosition = true;
    follower->PositionOffset = {0.0f, 0.02f, -0.45f};
    GameObject* plank = GameObject::Create("Plank", stick->transform());
    // Shifted forward by half its length, the plank runs from 0 to 1.2 in the stick's space.
    // Scaling the stick's z therefore lengthens it forward only: for 5 people it reaches from 0 to
    // 6.
    plank->transform()->SetLocalPosition({0.0f, 0.0f, Player::kBodySpacing / 2.0f});
    plank->transform()->SetLocalScale({0.36f, 0.14f, Player::kBodySpacing});
    auto* mesh = plank->AddComponent<MeshRenderer>();
    mesh->primitive = PrimitiveType::Cube;
    mesh->color = Color::FromHex(0xE0A86AFFu);
    mesh->castShadows = true;
    // On the plank, not the stick, whose position belongs to the follower and whose scale carries
    // the line's length.
    plank->AddComponent<Bump>();
    return stick->transform();
}

// The number of people, standing above the line's front.
void BuildPeopleCounter(GameObject* line) {
    GameObject* label = GameObject::Create("PeopleCount", line->transform());
    label->transform()->SetLocalPosition({0.0f, 3.3f, 0.0f});
    auto* text = label->AddComponent<Text>();
    text->SetAlignment(TextAnchor::MiddleCenter);
    // PeopleCounter reads this colour once in Start and fades from it, so it must be set before
    // then. The font size is left out because the counter sets it every frame.
    text->SetColor(Color::white());
    auto* outline = label->AddComponent<Outline>();
    outline->effectColor = Color(0.1f, 0.05f, 0.0f, 0.9f);
    outline->effectDistance = {4.0f, 4.0f};
    // The counter sits on the line, not on the label, because it looks for Player on its own
    // object.
    line->AddComponent<PeopleCounter>()->Label = text;
}

}  // namespace

// Built on the first call and then shared by every character; it is const, so one figure cannot
// alter it for the others.
std::shared_ptr<const AnimatorController> CharacterAnimator() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto made = MakeCharacterAnimator(kStates, kTriggers, "Idle1");
        made->parameters.push_back(AnimatorParameter{"Random", AnimatorParameterType::Float});
        return made;
    }();
    return controller;
}

// Carries no tag or collider of its own: the line's single box does the touching for everyone in
// it.
Template MakeLinePersonTemplate() {
    return Template("LinePerson", [] { return BuildCharacter("Person"); });
}

Template MakeWaitingPersonTemplate() {
    return Template("WaitingPerson", [] {
        GameObject* person = BuildCharacter("WaitingPerson");
        person->SetTag("BodyCollect");
        // Two units high and centred at 1, the box stands on the person's origin. Its one-unit
        // width and depth match what RoutePlanner assumes for waiting people, so change both
        // together.
        AddTriggerBox(person, {1.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
        return person;
    });
}

// The bursts are given by position in the order of the struct's fields. All are Templates, so two
// swapped ones would still compile.
LineEffects MakeLineEffects() {
    return LineEffects{Burst("SpawnFX", Color::FromHex(0x7CF29BFFu), 16),
                       Burst("DeathFX", Color::FromHex(0xFF4A3DFFu), 14),
                       Burst("FinishReachedFX", Color::FromHex(0xFFD54AFFu), 40),
                       Burst("CoinFX", Color::FromHex(0xFFE27AFFu), 10)};
}

// No people are added here; Player receives the person template and adds them itself.
Template MakeLineTemplate(const Template& person, const LineEffects& effects,
                          const LineSettings& settings) {
    return Template("Line", [person, effects, settings] {
        GameObject* line = GameObject::Create("Line");
        AddLineBody(line);
        Transform* left = BuildStick("BakiakStickL", line->transform());
        Transform* right = BuildStick("BakiakStickR", line->transform());
        auto* player = line->AddComponent<Player>();
        BuildPeopleCounter(line);
        player->BodyTemplate = person;
        player->BakiakStickL = left;
        player->BakiakStickR = right;
        player->MoveSpeed = settings.moveSpeed;
        player->ControlSensitivity = settings.controlSensitivity;
        player->SpawnFX = effects.spawn;
        player->DeathFX = effects.death;
        player->FinishReachedFX = effects.finishReached;
        player->CoinFX = effects.coin;
        return line;
    });
}

}  // namespace Tavoro::Bakiak
