/*
 * Scales the status panel from its animator's state instead of from stored animation curves.
 * Controller describes the states, and LateUpdate turns the time spent in "Show" into a size
 * through ScaleAt.
 */
#include "games/tebakilmu/StatusPanelPop.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "presentation/ItemCollectUI.h"

namespace Tavoro::TebakIlmu {

std::shared_ptr<const AnimatorController> StatusPanelPop::Controller() {
    // Built on the first call and shared by later ones, hence const.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto made = std::make_shared<AnimatorController>();
        // "Show" lasts kShowSeconds, which ScaleAt also counts back from, so the shrink finishes
        // as the state ends.
        made->states = {AnimatorState{kHiddenState, 1.0f, true, 1.0f},
                        AnimatorState{kShowState, kShowSeconds, false, 1.0f}};
        made->defaultState = kHiddenState;
        made->parameters = {AnimatorParameter{"Show", AnimatorParameterType::Trigger}};
        made->transitions = {
            AnimatorTransition{
                AnimatorController::kAnyState, kShowState, {{AnimatorConditionMode::If, "Show"}}},
            AnimatorTransition{kShowState, kHiddenState, {}, true},
        };
        return made;
    }();
    return controller;
}

// The smaller ramp wins: at 0.075 s grow is 0.5, at 1.325 s shrink is 0.5, and from 0.15 to 1.25 s
// both are 1.
float StatusPanelPop::ScaleAt(float seconds) {
    const float grow = Mathf::Clamp01(seconds / kGrowSeconds);
    const float shrink = Mathf::Clamp01((kShowSeconds - seconds) / kGrowSeconds);
    return ParametricBlend(std::min(grow, shrink));
}

void StatusPanelPop::LateUpdate() {
    auto* animator = GetComponent<Animator>();
    const AnimatorStateInfo state =
        animator ? animator->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
    const float scale =
        state.IsName(kShowState) ? ScaleAt(state.normalizedTime * state.length) : 0.0f;
    transform()->SetLocalScale(Vector3(scale, scale, 1.0f));
}

}  // namespace Tavoro::TebakIlmu
