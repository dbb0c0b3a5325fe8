#include "platform/engine/Engine.h"

#include <cstdio>
#include <cstdlib>

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() {
    if (current) {
        std::fprintf(stderr, "a second engine was created while one is running\n");
        std::abort();
    }
    current = this;
}

Engine::~Engine() {
    for (std::size_t i = 0; i < shutdown_.size(); ++i) shutdown_[i]();
    world_.DestroyAll();
    routines_.Clear();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) {
        std::fprintf(stderr, "the engine was used before it was created\n");
        std::abort();
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::RunFrame(float unscaledDeltaTime) {
    input_.BeginFrame();
    // By index: a hook (a click listener) may make another subsystem register its own hook.
    for (std::size_t i = 0; i < afterInput_.size(); ++i) afterInput_[i]();
    time_.Advance(unscaledDeltaTime);
    // Components made since the last frame start before their first physics step as well.
    world_.RunStart();
    RunFixedSteps();
    world_.RunStart();
    world_.RunUpdate();
    routines_.ResumeDue();
    world_.RunLateUpdate();
    world_.FreeDestroyed();
    scenes_.ApplyPending();
    if (draw_) draw_();
}

void Engine::RunFixedSteps() {
    constexpr float kStep = TimeState::kFixedStep;
    fixedAccumulator_ += time_.deltaTime;
    // A hair of slack keeps 0.02 s frames at exactly one step despite float rounding.
    while (fixedAccumulator_ >= kStep - 1e-6f) {
        fixedAccumulator_ -= kStep;
        time_.inFixedStep = true;
        world_.RunFixedUpdate();
        if (physicsStep_) physicsStep_(kStep);
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}
