#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Vector2.h"

// Drives the engine without a window: every frame takes the frame time chosen by the caller,
// and the pointer is whatever the caller presses, moves and releases.
class HeadlessBackend {
public:
    HeadlessBackend(Engine& engine, float frameTime);

    float frameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

    void RunFrame() { engine_.RunFrame(frameTime_); }
    void RunFrames(int count);
    // Enough frames to cover the given span of real time.
    void RunSeconds(float seconds);

    // Pointer events reach the components in the next frame's input snapshot.
    void Press(Vector2 screenPoint) { engine_.input().QueuePress(screenPoint); }
    void Move(Vector2 screenPoint) { engine_.input().QueueMove(screenPoint); }
    void Release(Vector2 screenPoint) { engine_.input().QueueRelease(screenPoint); }
    // A press and a release one frame apart, as a quick tap.
    void Tap(Vector2 screenPoint);

private:
    Engine& engine_;
    float frameTime_;
};
