#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().continuation;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    return parent;
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine threw an exception; the game cannot continue safely");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Leaf() const {
    Handle leaf = handle_;
    while (leaf && leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

void Routine::Resume() {
    Handle leaf = Leaf();
    if (!leaf || leaf.done()) return;
    leaf.promise().wait = RoutineWait{};
    leaf.resume();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    parent.promise().child = handle_;
    handle_.promise().continuation = parent;
    return handle_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::GameTime, Time::timeAsDouble() + seconds, 0, nullptr};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::RealTime, Time::unscaledTimeAsDouble() + seconds, 0,
                        nullptr};
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Predicate, 0.0, 0, &predicate};
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, Time::frameCount(), nullptr};
}
