#include "core/TimeEasing.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace {

// Bringing time back eases toward 1 ever more slowly, and in float arithmetic it can stall a
// hair below 1, sooner at high frame rates. Within this much of 1 the resume counts as done.
constexpr float kResumeFinish = 1e-3f;

}  // namespace

void EaseTimeScale(bool& paused, bool& resuming) {
    if (!paused) return;
    const float step = Time::unscaledDeltaTime();
    const float before = Time::timeScale();
    if (!resuming) {
        Time::SetTimeScale(Mathf::Lerp(before, 0.0f, step));
        return;
    }
    const float eased = Mathf::Lerp(before, 1.0f, step);
    const bool stalled = step > 0.0f && eased <= before;
    if (eased >= 1.0f - kResumeFinish || stalled) {
        Time::SetTimeScale(1.0f);
        paused = false;
        resuming = false;
        return;
    }
    Time::SetTimeScale(eased);
}
