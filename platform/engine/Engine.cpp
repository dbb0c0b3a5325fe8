#include "platform/engine/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine/internal/WorldRunner.h"

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() : world_(std::make_unique<WorldRunner>()) {
    if (current) {
        std::fprintf(stderr, "a second engine was created while one is running\n");
        std::abort();
    }
    current = this;
}

Engine::~Engine() {
    for (std::size_t i = 0; i < shutdown_.size(); ++i) shutdown_[i]();
    world_->DestroyAll();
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

World& Engine::world() {
    return *world_;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::RunFrame(float unscaledDeltaTime) {
    // What was done between frames is delivered before this frame's input.
    EndPhase();
    inFrame_ = true;
    input_.BeginFrame();
    // By index: a hook (a click listener) may make another subsystem register its own hook.
    for (std::size_t i = 0; i < afterInput_.size(); ++i) afterInput_[i]();
    EndPhase();
    time_.Advance(unscaledDeltaTime);
    // Components made since the last frame start before their first physics step as well.
    world_->RunStart();
    EndPhase();
    RunFixedSteps();
    world_->RunStart();
    EndPhase();
    world_->RunUpdate();
    EndPhase();
    routines_.ResumeDue();
    EndPhase();
    world_->RunLateUpdate();
    EndPhase();
    RunEndOfFrame();
    if (draw_) draw_();
    EndPhase();
    inFrame_ = false;
}

void Engine::EndPhase() {
    for (std::size_t i = 0; i < phaseEnd_.size(); ++i) phaseEnd_[i]();
}

void Engine::RunEndOfFrame() {
    atEndOfFrame_ = true;
    world_->FreeDestroyed();
    scenes_.ApplyPending();
    atEndOfFrame_ = false;
    EndPhase();
}

void Engine::RunFixedSteps() {
    constexpr float kStep = TimeState::kFixedStep;
    fixedAccumulator_ += time_.deltaTime;
    // A hair of slack keeps 0.02 s frames at exactly one step despite float rounding.
    while (fixedAccumulator_ >= kStep - 1e-6f) {
        fixedAccumulator_ -= kStep;
        time_.inFixedStep = true;
        world_->RunFixedUpdate();
        EndPhase();
        if (physicsStep_) physicsStep_(kStep);
        EndPhase();
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}
