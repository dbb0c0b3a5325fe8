/*
 * Steps the engine by a chosen frame time, turning time spans and taps into whole frames.
 */
#include "platform/backend/HeadlessBackend.h"

#include <cmath>

#include "platform/backend/LabelMetrics.h"

HeadlessBackend::HeadlessBackend(Engine& engine, float frameTime)
    : engine_(engine), frameTime_(frameTime) {
    LabelMetrics::InstallAsTextMeasure();
}

void HeadlessBackend::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessBackend::RunSeconds(float seconds) {
    if (frameTime_ <= 0.0f) return;
    // Rounds up, less a small tolerance for float error: a quotient of 3.33 runs 4 frames, but
    // 3.00001 runs 3.
    RunFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f)));
}

void HeadlessBackend::Tap(Vector2 screenPoint) {
    Press(screenPoint);
    RunFrame();
    Release(screenPoint);
    RunFrame();
}
