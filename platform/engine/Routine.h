#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Coroutine.h"

// Something a routine can wait for. The routine pass asks Ready() once per pass and resumes the
// routine in the first pass where it answers true. When the routine is stopped first (stopped
// by handle, its object destroyed or deactivated, every routine cleared), Cancel() is called
// exactly once and the routine is never resumed. A wait lives in the frame of the routine that
// awaits it, so it stays put while the routine is suspended; one that hands back a value (a
// finished transfer) gives it from its own await_resume().
class EngineWait {
public:
    virtual ~EngineWait() = default;
    virtual bool Ready() = 0;
    virtual void Cancel() noexcept {}
};

template <class T>
concept EngineWaitable = std::derived_from<std::remove_cvref_t<T>, EngineWait>;

class Routine;

template <class T>
concept SubRoutine = std::same_as<std::remove_cvref_t<T>, Routine>;

// A timed routine: a C++20 coroutine that co_awaits an EngineWait (WaitForSeconds, WaitUntil,
// NextFrame, ...) or another Routine (run to its end as a sub-routine); nothing else can be
// awaited. Start it with Component::StartCoroutine. A routine must not outlive what it captures
// by reference; member routines are safe, since a routine ends with its component.
class Routine {
public:
    struct promise_type;
    using Handle = CoroutineHandle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        CoroutineHandle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    // Suspends the routine on a wait, which the routine pass then polls.
    template <EngineWaitable W>
    struct WaitAwaiter {
        W& wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept { h.promise().wait = &wait; }
        decltype(auto) await_resume() {
            if constexpr (requires { wait.await_resume(); }) return wait.await_resume();
        }
    };

    struct promise_type {
        EngineWait* wait = nullptr;  // what this routine is suspended on, if anything
        Handle child;                // the sub-routine this one is awaiting
        Handle continuation;         // the routine awaiting this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <EngineWaitable W>
        WaitAwaiter<std::remove_reference_t<W>> await_transform(W&& wait) noexcept {
            return {wait};
        }
        template <SubRoutine R>
        R&& await_transform(R&& routine) noexcept {
            return std::forward<R>(routine);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    // The innermost routine currently suspended, whose wait decides when to resume.
    Handle Leaf() const;

    // Awaiting a routine runs it inside the awaiting one, which resumes when it ends.
    bool await_ready() const noexcept { return Done(); }
    CoroutineHandle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// The built-in waits start counting when they are made, which is the co_await that makes them.

// Resumes once the given number of seconds of game time has passed: a time scale of 0 holds it.
class WaitForSeconds : public EngineWait {
public:
    explicit WaitForSeconds(float seconds);
    bool Ready() override;

private:
    double until_;
};

// Resumes once the given number of real (unscaled) seconds has passed.
class WaitForSecondsRealtime : public EngineWait {
public:
    explicit WaitForSecondsRealtime(float seconds);
    bool Ready() override;

private:
    double until_;
};

// Resumes in the first routine pass where the predicate holds.
class WaitUntil : public EngineWait {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool Ready() override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Resumes in the next frame's routine pass, even when awaited before this frame's pass.
class NextFrame : public EngineWait {
public:
    NextFrame();
    bool Ready() override;

private:
    std::uint64_t frame_;  // the frame it was made in
};

// A started routine, for StopCoroutine. A default handle names nothing.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};
