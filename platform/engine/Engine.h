#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/engine/Input.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

class WorldRunner;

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

    // One frame, always in this order: input, time, Start, fixed steps (FixedUpdate, then
    // physics), Start (for what physics callbacks made), Update, routines, LateUpdate, the end
    // of the frame (frees and scene change), draw. Each of these is a phase.
    void RunFrame(float unscaledDeltaTime);

    // Builds a scene at once: the first scene before the first frame, or between frames. Mid-
    // frame a scene is loaded with SceneManager::LoadScene, which waits for the end of the frame.
    bool LoadScene(int buildIndex) { return scenes_.LoadNow(buildIndex); }

    World& world();
    // The engine's own side of the world (internal/WorldRunner.h).
    WorldRunner& runner() { return *world_; }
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
    // Called at the end of every phase, before destroyed objects are freed, and when a frame
    // begins (for what was done between frames). What game code's calls into the engine set off
    // is delivered here, so such a call never runs game code from inside itself: the physics
    // layer hands out the contact exits of colliders destroyed, disabled or deactivated.
    void AddPhaseEnd(std::function<void()> hook) { phaseEnd_.push_back(std::move(hook)); }
    void EndPhase();

    // Destroyed objects may be freed only where no game code can still be holding them: between
    // frames and at the engine's own end of the frame.
    bool MayFreeObjects() const { return !inFrame_ || atEndOfFrame_; }

private:
    void RunFixedSteps();
    void RunEndOfFrame();

    RoutineScheduler routines_;
    std::unique_ptr<WorldRunner> world_;
    TimeState time_;
    InputState input_;
    ScreenState screen_;
    SceneState scenes_;
    std::function<void(float)> physicsStep_;
    std::function<void()> draw_;
    // Deques keep a running hook in place when it registers another one.
    std::deque<std::function<void()>> afterInput_;
    std::deque<std::function<void()>> shutdown_;
    std::deque<std::function<void()>> phaseEnd_;
    float fixedAccumulator_ = 0.0f;
    bool inFrame_ = false;
    bool atEndOfFrame_ = false;
};
