#pragma once

#include <memory>

#include "platform/engine/Template.h"

struct AnimatorController;

namespace Tavoro::Bakiak {

// The one animation controller every Bakiak character runs: idle, run, push and dance states,
// driven by triggers of the same names, with the float "Random" the controllers read.
std::shared_ptr<const AnimatorController> CharacterAnimator();

// One person of the line: the mesh holder (first child of the first child) with outfit and
// body bound to the skeleton, feet tagged "LeftFoot" and "RightFoot", and an animator.
Template MakeLinePersonTemplate();
// A person waiting by the road to join the line: a trigger volume tagged "BodyCollect".
Template MakeWaitingPersonTemplate();

// The effects a line clones, each removing itself after it has played.
struct LineEffects {
    Template spawn;
    Template death;
    Template finishReached;
    Template coin;
};
LineEffects MakeLineEffects();

struct LineSettings {
    float moveSpeed = 6.0f;
    float controlSensitivity = 1.0f;
};

// The player's line: the Player with its box collider and kinematic body, the two clog planks
// that hang on the back person's feet through their followers, and the count of its people.
Template MakeLineTemplate(const Template& person, const LineEffects& effects,
                          const LineSettings& settings);

}  // namespace Tavoro::Bakiak
