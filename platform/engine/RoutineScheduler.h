#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Component;

// Owns every started routine and resumes them once per frame, in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Component& owner, Routine routine);
    void Stop(Coroutine handle);
    void StopAllOwnedBy(const Component& owner);
    // The routine pass: resumes each routine that existed when the pass began and whose wait
    // is Ready(). A routine started during the pass waits for the next one. A routine stopped
    // while suspended (Stop, StopAllOwnedBy, its owner gone, Clear) has its wait's Cancel()
    // called once and is never resumed; one stopped inside its own step ends when the step
    // returns, cancelling the wait it then suspended on.
    void ResumeDue();
    void Clear();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        ObjectHandle owner;
        Routine routine;
        bool stopped = false;
    };

    void Run(std::size_t index);
    void StopEntry(Entry& entry);
    bool IsRunning(std::uint64_t id) const;
    bool IsDue(std::size_t index);
    void RemoveFinished();

    std::vector<Entry> entries_;
    // Routines whose step is on the call stack; their frames must not be destroyed until the
    // step returns, so a stop only marks them.
    std::vector<std::uint64_t> running_;
    std::uint64_t nextId_ = 1;
};
