#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/engine/Template.h"
#include "shop/SkinCatalogue.h"

struct AnimatorController;
class GameObject;

// One animation state of a character and how long its clip runs at speed 1.
struct CharacterState {
    const char* name;
    float seconds;
};

// An animation controller whose states all loop, starting in defaultState. Each trigger leads
// from any state to the state of its own name, restarting it if it plays already, so every
// trigger is used up when fired and none lingers to undo a later one.
std::shared_ptr<AnimatorController> MakeCharacterAnimator(std::span<const CharacterState> states,
                                                          std::span<const char* const> triggers,
                                                          const char* defaultState);

// A standing figure as the runners' characters are made, about 1.9 units tall with its feet at
// its origin: child 0 "Model" holds the mesh holder (its child 0) with a plain outfit and body
// bound to the armature beside it; the root carries an animator running controller.
struct CharacterModel {
    GameObject* root = nullptr;
    SkinSkeleton skeleton;
};
CharacterModel BuildCharacterModel(const std::string& name,
                                   std::shared_ptr<const AnimatorController> controller);

// A roadside spectator who dances or idles in a random skin (what both runners put where their
// levels ask for "Strangers").
Template MakeSpectatorTemplate();
