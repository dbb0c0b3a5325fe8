/*
 * Builds the people, particle bursts and player line of a Bakiak scene as Templates, each wrapping
 * a function that creates one complete object. People for the line and people waiting by the road
 * come from the same BuildCharacter, so both have the tagged feet and the shared animation
 * controller. MakeLineTemplate brings the rest together: it takes a person template, the effects
 * and the settings, and hands them to the Player of the line it creates.
 */
#include "scenes/bakiak/BakiakCharacters.h"

#include <string>

#include "games/bakiak/EffectLifetime.h"
#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/CharacterModel.h"
#include "presentation/FakeChild.h"
#include "scenes/bakiak/BakiakPhysics.h"

namespace Tavoro::Bakiak {

namespace {

// Each trigger is also the name of a state in kStates. Idle2 to Idle4, Dance3 and Dance4 have no
// trigger of their own here.
constexpr const char* kTriggers[] = {"Idle1", "Run", "Push", "Dance1", "Dance2"};

constexpr CharacterState kStates[] = {
    {"Idle1", 2.0f},  {"Idle2", 2.2f},  {"Idle3", 2.4f},  {"Idle4", 2.6f}, {"Dance1", 1.6f},
    {"Dance2", 1.2f}, {"Dance3", 1.4f}, {"Dance4", 1.8f}, {"Run", 0.6f},   {"Push", 0.8f},
};

// The one string serves as both the object's name and its tag.
void AddFoot(Transform* leg, const char* tag) {
    GameObject* foot = GameObject::Create(tag, leg);
    foot->SetTag(tag);
    foot->transform()->SetLocalPosition({0.0f, -0.9f, 0.0f});
}

// A standing figure whose feet are tagged for the clogs to hang on.
GameObject* BuildCharacter(const std::string& name) {
    // The bones looked up below belong to this figure's own skeleton, so the feet move with its
    // legs.
    const CharacterModel character = BuildCharacterModel(name, CharacterAnimator());
    const auto& bones = character.skeleton.bones;
    AddFoot(bones[static_cast<int>(SkinBone::LeftLeg)].Get(), "LeftFoot");
    AddFoot(bones[static_cast<int>(SkinBone::RightLeg)].Get(), "RightFoot");
    return character.root;
}

// All particles come at once: the continuous rate is zero and burstCount alone sets how many there
// are.
Template Burst(const std::string& name, const Color& color, int count) {
    // Name, colour and count are captured by value because the template outlives this call and its
    // arguments.
    return Template(name, [name, color, count] {
        GameObject* effect = GameObject::Create(name);
        auto* particles = effect->AddComponent<ParticleSystem>();
        particles->duration = 0.5f;
        particles->loop = false;
        particles->startLifetime = 0.8f;
        particles->startSpeed = 3.0f;
        particles->startSize = 0.2f;
        particles->startColor = color;
        particles->rateOverTime = 0.0f;
        particles->burstCount = count;
        particles->coneAngle = 45.0f;
        particles->gravityModifier = 1.0f;
        // Must outlast the particles: even one born at the end of the 0.5 duration is gone by 0.5
        // + 0.8 = 1.3.
        effect->AddComponent<EffectLifetime>()->Lifetime = 1.5f;
        return effect;
    });
}

// A clog plank: its follower hangs it on a foot of the back person, and its length scale,
// the number of people, stretches the board forward under the whole line.
Transform* BuildStick(const char* name, Transform* line) {
    GameObject* stick = GameObject::Create(name, line);
    auto* follower = stick->AddComponent<FakeChild>();
    follower->FollowPosition = true;
    follower->PositionOffset = {0.0f, 0.04f, -0.3f};
    GameObject* plank = GameObject::Create("Plank", stick->transform());
    // Shifting the plank forward by half its length puts its rear end at the stick's origin.
    // Scaling the stick by the number of people then moves only the front end: with three people
    // the board reaches from 0 to 3 * kBodySpacing. A centred plank would grow backward as well.
    plank->transform()->SetLocalPosition({0.0f, 0.0f, Player::kBodySpacing / 2.0f});
    plank->transform()->SetLocalScale({0.2f, 0.08f, Player::kBodySpacing});
    auto* mesh = plank->AddComponent<MeshRenderer>();
    mesh->primitive = PrimitiveType::Cube;
    mesh->color = Color(0.55f, 0.35f, 0.18f);
    return stick->transform();
}

}  // namespace

std::shared_ptr<const AnimatorController> CharacterAnimator() {
    // Built on the first call and kept for the run. It is shared as const, so no character can
    // change it for the others.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto made = MakeCharacterAnimator(kStates, kTriggers, "Idle1");
        // The parameter has to be added here, while the controller can still be changed; callers
        // only get it as const.
        made->parameters.push_back(AnimatorParameter{"Random", AnimatorParameterType::Float});
        return made;
    }();
    return controller;
}

Template MakeLinePersonTemplate() {
    return Template("LinePerson", [] { return BuildCharacter("Person"); });
}

Template MakeWaitingPersonTemplate() {
    return Template("WaitingPerson", [] {
        GameObject* person = BuildCharacter("WaitingPerson");
        person->SetTag("BodyCollect");
        // Two high and centred at 1, so the box stands on the ground and reaches from y 0 to 2.
        AddTriggerBox(person, {1.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
        return person;
    });
}

LineEffects MakeLineEffects() {
    return LineEffects{Burst("SpawnFX", Color(0.3f, 0.9f, 0.4f), 12),
                       Burst("DeathFX", Color(0.9f, 0.25f, 0.2f), 12),
                       Burst("FinishReachedFX", Color(1.0f, 0.85f, 0.2f), 30)};
}

Template MakeLineTemplate(const Template& person, const LineEffects& effects,
                          const LineSettings& settings) {
    // The lambda keeps its own copies of the person, effects and settings, so the caller's may go
    // away before a line is made.
    return Template("Line", [person, effects, settings] {
        GameObject* line = GameObject::Create("Line");
        AddLineBody(line);
        // The planks are made before the Player so that its stick fields can be set straight after
        // it is added.
        Transform* left = BuildStick("BakiakStickL", line->transform());
        Transform* right = BuildStick("BakiakStickR", line->transform());
        auto* player = line->AddComponent<Player>();
        player->BodyTemplate = person;
        player->BakiakStickL = left;
        player->BakiakStickR = right;
        player->MoveSpeed = settings.moveSpeed;
        player->ControlSensitivity = settings.controlSensitivity;
        player->SpawnFX = effects.spawn;
        player->DeathFX = effects.death;
        player->FinishReachedFX = effects.finishReached;
        return line;
    });
}

}  // namespace Tavoro::Bakiak
