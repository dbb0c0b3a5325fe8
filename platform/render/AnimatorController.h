#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A value the game sets and the transitions read. Only the default matching the type counts.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// One animation clip the controller can be in.
struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = true;
    float speed = 1.0f;
};

// If and IfNot test a bool or trigger; the comparisons test a float or int against threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move from one state to another, taken at once (no cross-fade) when all its conditions hold
// and, with hasExitTime, once the current state has played through to its end.
struct AnimatorTransition {
    std::string from;  // a state name, or kAnyState for a move allowed from every state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
};

// The shared, read-only description of how a family of animators behaves; many animators run
// the same controller, each with its own state and parameter values.
struct AnimatorController {
    static constexpr const char* kAnyState = "Any";

    std::vector<AnimatorState> states;
    // Empty means the first state.
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    // Transitions from any state are tried first, then those of the current state, each group
    // in list order; the first that can go is taken.
    std::vector<AnimatorTransition> transitions;

    // The index of the named state, or -1.
    int FindState(std::string_view name) const;
    // The index of the named parameter, or -1.
    int FindParameter(std::string_view name) const;
    // The index of the state an animator starts in, or -1 when there is none.
    int DefaultStateIndex() const;
};
