#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

// What a suspended routine waits for before the routine pass resumes it.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Predicate };
    Kind kind = Kind::None;
    double until = 0.0;                                // GameTime and RealTime
    std::uint64_t frame = 0;                           // NextFrame: the frame it was asked in
    const std::function<bool()>* predicate = nullptr;  // lives in the suspended awaiter
};

// A timed routine: a C++20 coroutine that co_awaits WaitForSeconds, WaitUntil, NextFrame or
// another Routine (run to its end as a sub-routine). Start it with Component::StartCoroutine.
// A routine must not outlive what it captures by reference; member routines are safe, since a
// routine ends with its component.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;         // the sub-routine this one is awaiting
        Handle continuation;  // the routine awaiting this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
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
    void Resume();

    // Awaiting a routine runs it inside the awaiting one, which resumes when it ends.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Resumes once the given number of seconds of game time has passed: a time scale of 0 holds it.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once the given number of real (unscaled) seconds has passed.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// A started routine, for StopCoroutine. A default handle names nothing.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};
