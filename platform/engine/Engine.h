#pragma once

#include <deque>
#include <functional>

#include "platform/engine/Input.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

// The running game: its world, clock, pointer, screen, routines and scene list, and the frame
// loop that drives them. One engine exists at a time; the statics of Time, Input, Screen and
// the finds read the current one. A test makes its own, and destroying it ends everything.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // One frame, always in this order: input, time, Start, fixed physics steps, Start (for
    // what physics callbacks made), Update, routines, LateUpdate, end-of-frame frees and scene
    // change, draw.
    void RunFrame(float unscaledDeltaTime);

    // Builds a scene at once (the first scene, before the first frame).
    bool LoadScene(int buildIndex) { return scenes_.LoadNow(buildIndex); }

    World& world() { return world_; }
    RoutineScheduler& routines() { return routines_; }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }
    SceneState& scenes() { return scenes_; }

    // The physics layer registers its step (run for each fixed step of game time, after the
    // components' FixedUpdate); the backend registers its drawing; the interface registers
    // what must see the pointer before the components do.
    void SetPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
    void SetDraw(std::function<void()> draw) { draw_ = std::move(draw); }
    void AddAfterInput(std::function<void()> hook) { afterInput_.push_back(std::move(hook)); }
    // Called when the engine goes away, before its objects are destroyed.
    void AddShutdown(std::function<void()> hook) { shutdown_.push_back(std::move(hook)); }

private:
    void RunFixedSteps();

    RoutineScheduler routines_;
    World world_;
    TimeState time_;
    InputState input_;
    ScreenState screen_;
    SceneState scenes_;
    std::function<void(float)> physicsStep_;
    std::function<void()> draw_;
    // Deques keep a running hook in place when it registers another one.
    std::deque<std::function<void()>> afterInput_;
    std::deque<std::function<void()>> shutdown_;
    float fixedAccumulator_ = 0.0f;
};
