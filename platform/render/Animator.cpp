/*
 * Plays a controller as a small state machine over indices. Public calls and Update go through
 * Bind first, which rebuilds the values, routes and current state when the assigned controller has
 * changed. Each update advances the time within the state and then takes at most one transition,
 * whose tests read the parameter values and the end flag left by that advance. values_ and routes_
 * run parallel to the controller's parameters and transitions, so the controller's lists must not
 * change size or order while it is bound.
 */
#include "platform/render/Animator.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an int";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    // Reached only by a value outside the enum, such as one cast from a bad number.
    return "of no known type";
}

bool IsFlag(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}

bool Compare(AnimatorConditionMode mode, float value, float threshold) {
    switch (mode) {
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::Equals:
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
        // ConditionHolds settles these two before calling, since they read a flag and not a
        // number.
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            break;
    }
    return false;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended and flipping the upper bits. The
        // multiplication wraps modulo 2^32 by design, and the result may be negative as an int.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::Report(std::string_view problem) const {
    Log::Info("Animator on '" + gameObject()->name() + "': " + std::string(problem));
}

// bound_ shares ownership, so the old controller stays alive until the switch is noticed and its
// address cannot be reused by a new one, which would make the comparison miss the change.
bool Animator::Bind() {
    if (runtimeAnimatorController != bound_) {
        bound_ = runtimeAnimatorController;
        ResetToController();
    }
    return bound_ && state_ != kNone;
}

// Everything is cleared before the null test, so removing the controller also leaves no old state
// or values behind.
void Animator::ResetToController() {
    values_.clear();
    routes_.clear();
    state_ = kNone;
    normalizedTime_ = 0.0f;
    reachedEnd_ = false;
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters) {
        // Each parameter gets a slot, whatever its type, to keep the indices aligned. A trigger
        // starts unset even if defaultBool is true.
        values_.push_back(Value{p.defaultFloat, p.defaultInt,
                                p.type == AnimatorParameterType::Bool && p.defaultBool});
    }
    state_ = bound_->DefaultStateIndex();
    // A default name that matches nothing falls back to the first state, so a misspelling is
    // logged but does not stop the animator.
    if (state_ == kNone && !bound_->states.empty()) {
        Report("no default state '" + bound_->defaultState + "'; starting in '" +
               bound_->states.front().name + "'");
        state_ = 0;
    }
    if (state_ == kNone) Report("the controller has no states");
    ResolveRoutes();
}

void Animator::ResolveRoutes() {
    for (const AnimatorTransition& t : bound_->transitions) {
        Route route;
        // FindState gives -1 for an unknown name, which is kNone; the two must stay equal.
        route.from = t.from == AnimatorController::kAnyState ? kAny : bound_->FindState(t.from);
        route.to = bound_->FindState(t.to);
        if (route.from == kNone) Report("a transition leaves the unknown state '" + t.from + "'");
        if (route.to == kNone) Report("a transition leads to the unknown state '" + t.to + "'");
        ReportUnknownConditionParameters(t);
        // Resolved once here, so a frame's transition tests read no names.
        for (const AnimatorCondition& c : t.conditions) {
            route.parameters.push_back(bound_->FindParameter(c.parameter));
        }
        // Unresolved routes are stored too, because CanTake uses one index for both lists. An
        // unknown source matches no current state, and an unknown target is refused there.
        routes_.push_back(route);
    }
}

// Runs while binding, so a bad name is logged once per controller switch and not every frame.
void Animator::ReportUnknownConditionParameters(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        if (bound_->FindParameter(c.parameter) == kNone) {
            Report("a transition to '" + transition.to + "' tests the unknown parameter '" +
                   c.parameter + "'");
        }
    }
}

bool Animator::CheckLayer(int layer) const {
    if (layer == 0 || layer == -1) return true;
    Report("there is no layer " + std::to_string(layer) + "; only layer 0");
    return false;
}

// The type must match exactly: SetFloat on an int parameter is refused, not converted. The use
// text completes the log line, as in "cannot set the trigger 'Jump': it is a bool".
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType wanted,
                             std::string_view use) {
    // Binding first lets game code assign a controller and set its parameters in the same frame.
    // The result is ignored because a controller without states still has parameters.
    Bind();
    // The message is made only when there is something to say.
    const auto refuse = [&](std::string_view why) {
        Report("cannot " + std::string(use) + " '" + std::string(name) + "': " + std::string(why));
    };
    if (!bound_) {
        refuse("no controller");
        return kNone;
    }
    const int index = bound_->FindParameter(name);
    if (index == kNone) {
        refuse("no such parameter");
        return kNone;
    }
    const AnimatorParameterType type = bound_->parameters[static_cast<std::size_t>(index)].type;
    if (type == wanted) return index;
    refuse(std::string("it is ") + TypeName(type));
    return kNone;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger, "set the trigger");
    if (i != kNone) values_[static_cast<std::size_t>(i)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger, "reset the trigger");
    if (i != kNone) values_[static_cast<std::size_t>(i)].flag = false;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Float, "set the float");
    if (i != kNone) values_[static_cast<std::size_t>(i)].number = value;
}

// Not const, since the lookup may bind a new controller and reset the values. A refused read gives
// 0.
float Animator::GetFloat(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Float, "read the float");
    return i != kNone ? values_[static_cast<std::size_t>(i)].number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool, "set the bool");
    if (i != kNone) values_[static_cast<std::size_t>(i)].flag = value;
}

bool Animator::GetBool(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool, "read the bool");
    return i != kNone && values_[static_cast<std::size_t>(i)].flag;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Int, "set the int");
    if (i != kNone) values_[static_cast<std::size_t>(i)].integer = value;
}

int Animator::GetInteger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Int, "read the int");
    return i != kNone ? values_[static_cast<std::size_t>(i)].integer : 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer)) return;
    // Without this, a controller assigned just before would be bound by the next Update, which
    // would reset the state chosen here.
    Bind();
    if (!bound_) {
        Report("cannot play '" + std::string(stateName) + "': no controller");
        return;
    }
    const int index = bound_->FindState(stateName);
    if (index == kNone) {
        Report("cannot play '" + std::string(stateName) + "': no such state");
        return;
    }
    // With the default time, playing the current state at 2.3 leaves it at 2.3, and playing
    // another starts at 0. An explicit 0.5 starts halfway in either case.
    if (normalizedTime != -Mathf::Infinity) {
        normalizedTime_ = normalizedTime;
    } else if (index != state_) {
        normalizedTime_ = 0.0f;
    }
    state_ = index;
    // The end reached by the earlier state must not release an exit-time transition of this one.
    reachedEnd_ = false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    // A successful Bind guarantees that state_ is a valid index for the lookup below.
    if (!CheckLayer(layer) || !Bind()) return {};
    const AnimatorState& state = bound_->states[static_cast<std::size_t>(state_)];
    AnimatorStateInfo info;
    info.name = state.name;
    info.shortNameHash = StringToHash(state.name);
    info.normalizedTime = normalizedTime_;
    info.length = state.length;
    // The state's own speed, without the animator's speed factor.
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

void Animator::Update() {
    if (!Bind()) return;
    const float step = Time::deltaTime() * speed;
    // Returning before TryTransition is what holds transitions back while frozen, even if their
    // conditions already hold.
    if (step == 0.0f) return;
    // Must come before TryTransition, which relies on the end flag it sets.
    Advance(step);
    TryTransition();
}

void Animator::Advance(float step) {
    const AnimatorState& state = bound_->states[static_cast<std::size_t>(state_)];
    const float before = normalizedTime_;
    // A state of no length has nothing to play: it is over as soon as it is entered.
    if (state.length > 0.0f) {
        // Time is counted in lengths of the state: a step of 0.5 s in a 2 s state at speed 1 adds
        // 0.25. It is not wrapped, so 2.25 is a quarter into the third loop.
        normalizedTime_ += step * state.speed / state.length;
    } else {
        normalizedTime_ = Mathf::Max(normalizedTime_, 1.0f);
    }
    // Going from 0.9 to 1.15 finishes a loop, but the next step to 1.4 does not, so a looping
    // state opens its exit for one update per pass. A state that does not loop keeps it open from
    // 1 on.
    reachedEnd_ =
        state.loop ? std::floor(normalizedTime_) > std::floor(before) : normalizedTime_ >= 1.0f;
}

// Two passes make a transition from any state win over one from the current state that stands
// earlier in the list. Returning after the first one taken prevents a chain of moves in one frame.
bool Animator::TryTransition() {
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        if (routes_[i].from == kAny && CanTake(i)) {
            Take(i);
            return true;
        }
    }
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        if (routes_[i].from == state_ && CanTake(i)) {
            Take(i);
            return true;
        }
    }
    return false;
}

bool Animator::CanTake(std::size_t transitionIndex) const {
    const Route& route = routes_[transitionIndex];
    const AnimatorTransition& t = bound_->transitions[transitionIndex];
    if (route.to == kNone) return false;
    // The self test covers transitions from any state alone; one that names its own state as
    // target may restart it.
    if (route.from == kAny && !t.canTransitionToSelf && route.to == state_) return false;
    if (t.hasExitTime && !reachedEnd_) return false;
    // With no conditions the loop passes, so such a transition goes as soon as its exit time
    // allows.
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        if (!ConditionHolds(t.conditions[i], route.parameters[i])) return false;
    }
    return true;
}

bool Animator::ConditionHolds(const AnimatorCondition& condition, int index) const {
    // An unknown parameter fails the condition, which blocks the whole transition.
    if (index == kNone) return false;
    const AnimatorParameterType type = bound_->parameters[static_cast<std::size_t>(index)].type;
    const Value& value = values_[static_cast<std::size_t>(index)];
    if (condition.mode == AnimatorConditionMode::If) return IsFlag(type) && value.flag;
    // Not simply the opposite of If: on a float or int both are false.
    if (condition.mode == AnimatorConditionMode::IfNot) return IsFlag(type) && !value.flag;
    if (type == AnimatorParameterType::Float) {
        return Compare(condition.mode, value.number, condition.threshold);
    }
    if (type == AnimatorParameterType::Int) {
        // Compared as floats, which hold whole numbers exactly up to 16777216.
        return Compare(condition.mode, static_cast<float>(value.integer), condition.threshold);
    }
    return false;
}

// Call only after CanTake has agreed: it rules out unknown parameters, so the index below is
// valid.
void Animator::Take(std::size_t transitionIndex) {
    for (const AnimatorCondition& c : bound_->transitions[transitionIndex].conditions) {
        const int index = bound_->FindParameter(c.parameter);
        if (bound_->parameters[static_cast<std::size_t>(index)].type ==
            AnimatorParameterType::Trigger) {
            // Uses up the triggers this transition tested; others stay set for later transitions.
            values_[static_cast<std::size_t>(index)].flag = false;
        }
    }
    state_ = routes_[transitionIndex].to;
    // Any time past the end of the old state is dropped, not carried over.
    normalizedTime_ = 0.0f;
    reachedEnd_ = false;
}
