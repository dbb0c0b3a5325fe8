#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Mathf.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/AnimatorStateInfo.h"

// Runs one layer of an animator controller: the current state, how far into it the animation
// is, and the parameter values the game sets. It advances in its Update by game time, so a
// paused game (time scale 0) or an animator speed of 0 freezes it: no time passes and no
// transition is taken. Names the controller does not know are logged and ignored.
class Animator : public Component {
public:
    // Switching to another controller starts afresh: default state, default parameter values.
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    float speed = 1.0f;

    // A stable 32-bit hash of a state or parameter name (FNV-1a).
    static int StringToHash(std::string_view name);

    // A trigger stays set until a transition that tests it is taken, or until ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);

    // Switches to the state at once. normalizedTime -Infinity keeps the time when the state is
    // already playing and starts from 0 otherwise. Only layer 0 exists; -1 means it too.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = -Mathf::Infinity);
    // An empty snapshot (no name) when there is no controller or no state to be in.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);

    void Update() override;

private:
    struct Value {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    // A transition's states resolved to indices; kAny for a transition from any state, kNone
    // for a name the controller does not have.
    struct Route {
        int from = kNone;
        int to = kNone;
        std::vector<int> parameters;  // the parameter each condition tests, or kNone
    };
    static constexpr int kNone = -1;
    static constexpr int kAny = -2;

    // Catches up with a newly assigned controller; false while there is nothing to run.
    bool Bind();
    void ResetToController();
    void ResolveRoutes();
    void ReportUnknownConditionParameters(const AnimatorTransition& transition) const;
    bool CheckLayer(int layer) const;
    // The index of the named parameter if it has the wanted type; logs and gives -1 otherwise.
    int ParameterIndex(std::string_view name, AnimatorParameterType wanted, std::string_view use);
    void Report(std::string_view problem) const;

    void Advance(float step);
    bool TryTransition();
    bool CanTake(std::size_t transitionIndex) const;
    bool ConditionHolds(const AnimatorCondition& condition, int parameter) const;
    void Take(std::size_t transitionIndex);

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<Value> values_;  // one per controller parameter
    std::vector<Route> routes_;  // one per controller transition
    int state_ = kNone;
    float normalizedTime_ = 0.0f;
    // Set by the last advance when it finished the state: passed the end of a loop, or reached
    // the end of a state that does not loop.
    bool reachedEnd_ = false;
};
