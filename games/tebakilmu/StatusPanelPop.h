#pragma once

#include <memory>

#include "platform/engine/Component.h"

struct AnimatorController;

namespace Tavoro::TebakIlmu {

// The status panel's "Show" animation: while the panel's animator is in its "Show" state the
// panel grows to full size, holds, and shrinks away again at the state's end; in any other
// state it is shrunk to nothing, so it never hides the question while one is being asked.
class StatusPanelPop : public Component {
public:
    static constexpr const char* kShowState = "Show";
    static constexpr const char* kHiddenState = "Hidden";
    static constexpr float kShowSeconds = 1.4f;
    static constexpr float kGrowSeconds = 0.15f;

    // Hidden until the trigger "Show"; "Show" plays once and returns to "Hidden".
    static std::shared_ptr<const AnimatorController> Controller();

    void LateUpdate() override;

    // The panel's size, 0 to 1, this far into the "Show" state.
    static float ScaleAt(float seconds);
};

}  // namespace Tavoro::TebakIlmu
