/*
 * Passes control between a routine, the sub-routine it awaits and the scheduler, and decides when
 * the timed waits end. Awaiting links parent and child through their promises and jumps into the
 * child; the child's end jumps back.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

// Waits end a hair early so accumulated float steps cannot hold a routine one frame long.
constexpr double kSlack = 1e-5;

}  // namespace

CoroutineHandle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().continuation;
    // A routine nobody awaits has no one to resume, so control returns to whoever resumed it.
    if (!parent) return NoopCoroutine();
    // Unlinked before the parent runs on; otherwise Leaf() would still lead to the finished child
    // and the parent's next wait would not be polled.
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

CoroutineHandle<> Routine::await_suspend(Handle parent) noexcept {
    parent.promise().child = handle_;
    handle_.promise().continuation = parent;
    return handle_;
}

WaitForSeconds::WaitForSeconds(float seconds) : until_(Time::timeAsDouble() + seconds) {}

bool WaitForSeconds::Ready() {
    // A wait until 2.0 is ready from 1.99999 on.
    return Time::timeAsDouble() >= until_ - kSlack;
}

WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds)
    : until_(Time::unscaledTimeAsDouble() + seconds) {}

bool WaitForSecondsRealtime::Ready() {
    return Time::unscaledTimeAsDouble() >= until_ - kSlack;
}

NextFrame::NextFrame() : frame_(Time::frameCount()) {}

bool NextFrame::Ready() {
    return Time::frameCount() > frame_;
}
