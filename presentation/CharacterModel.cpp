/*
 * Builds characters in code: an object tree with a skeleton, a plain skin and an animator on the
 * root. MakeCharacterAnimator turns lists of states and triggers into a controller,
 * BuildCharacterModel assembles a figure around one, and MakeSpectatorTemplate combines them for
 * the crowd. The plain look and the crowd's controller are made once and shared by the figures
 * that use them.
 */
#include "presentation/CharacterModel.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "presentation/Stranger.h"
#include "shop/SkinManager.h"

namespace {

// What a character wears before anyone dresses it in a skin.
const SkinManager::Item& PlainLook() {
    static const SkinManager::Item look = MakeSkinItem(
        SkinDefinition{"Plain", 0, Color(0.55f, 0.55f, 0.6f), Color(0.96f, 0.8f, 0.65f), "plain"});
    return look;
}

constexpr CharacterState kCrowdStates[] = {
    {"Idle1", 2.0f},  {"Idle2", 2.2f},  {"Idle3", 2.4f},  {"Idle4", 2.6f},
    {"Dance1", 1.6f}, {"Dance2", 1.2f}, {"Dance3", 1.4f}, {"Dance4", 1.8f},
};

// The spectators pick their state themselves, by the float "Random".
std::shared_ptr<const AnimatorController> CrowdAnimator() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // With no triggers given, the controller gets no transitions. It is still writable here,
        // so the parameter is added before it is shared as const.
        auto made = MakeCharacterAnimator(kCrowdStates, {}, "Idle1");
        made->parameters.push_back(AnimatorParameter{"Random", AnimatorParameterType::Float});
        return made;
    }();
    return controller;
}

}  // namespace

std::shared_ptr<AnimatorController> MakeCharacterAnimator(std::span<const CharacterState> states,
                                                          std::span<const char* const> triggers,
                                                          const char* defaultState) {
    auto made = std::make_shared<AnimatorController>();
    for (const CharacterState& state : states) {
        made->states.push_back(AnimatorState{state.name, state.seconds, true, 1.0f});
    }
    made->defaultState = defaultState;
    for (const char* trigger : triggers) {
        made->parameters.push_back(AnimatorParameter{trigger, AnimatorParameterType::Trigger});
        // A trigger's name is also its target state: "Run" would add a parameter Run and a
        // transition from any state to the state Run, so states needs an entry of that name.
        made->transitions.push_back(
            AnimatorTransition{AnimatorController::kAnyState,
                               trigger,
                               {AnimatorCondition{AnimatorConditionMode::If, trigger}},
                               false,
                               true});
    }
    return made;
}

CharacterModel BuildCharacterModel(const std::string& name,
                                   std::shared_ptr<const AnimatorController> controller) {
    CharacterModel character;
    character.root = GameObject::Create(name);
    GameObject* model = GameObject::Create("Model", character.root->transform());
    GameObject* holder = GameObject::Create("MeshHolder", model->transform());
    character.skeleton = BuildSkinSkeleton(model->transform());
    // The skeleton must be built first, because the skin is given its root bone and bones; the
    // mesh holder sits beside it under Model.
    SkinManager::Dress(holder->transform(), PlainLook(),
                       {character.skeleton.rootBone, character.skeleton.bones});
    character.root->AddComponent<Animator>()->runtimeAnimatorController = std::move(controller);
    return character;
}

Template MakeSpectatorTemplate() {
    // The lambda builds a whole new figure whenever it runs, while the controller stays the shared
    // one.
    return Template("Spectator", [] {
        GameObject* spectator = BuildCharacterModel("Spectator", CrowdAnimator()).root;
        spectator->AddComponent<Stranger>()->Dance = true;
        return spectator;
    });
}
