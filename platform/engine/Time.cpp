/*
 * Advances the engine's clock by one frame and serves its values through static getters that read
 * the current engine's TimeState. Advance derives the game step first, then the smoothed step and
 * the running totals from it.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace {
TimeState& State() {
    return Engine::Current().time();
}
}  // namespace

void TimeState::Advance(float unscaledStep) {
    unscaledDeltaTime = std::max(0.0f, unscaledStep);
    // The cap applies before the scale: with the default cap, a 0.5 s step at scale 2 gives about
    // 0.667 s, not 1 s.
    deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * timeScale;
    if (!smoothingStarted) {
        // The first step seeds the average, which would otherwise climb slowly from zero.
        smoothDeltaTime = deltaTime;
        smoothingStarted = true;
    } else {
        // Exponential smoothing: a steady step leaves the average exactly on that step.
        smoothDeltaTime += (deltaTime - smoothDeltaTime) * kSmoothing;
    }
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
}

float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? TimeState::kFixedStep : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return State().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return TimeState::kFixedStep;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = seconds;
}
double Time::timeAsDouble() {
    return State().time;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
std::uint64_t Time::frameCount() {
    return State().frameCount;
}
