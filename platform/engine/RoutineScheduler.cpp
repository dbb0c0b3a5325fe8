#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    if (routine.Done()) return {};
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner.Handle(), std::move(routine)});
    Run(entries_.size() - 1);
    return Coroutine{id};
}

void RoutineScheduler::Run(std::size_t index) {
    const std::uint64_t id = entries_[index].id;
    // The step may start routines and grow the list, so nothing inside it is held across.
    Routine::Handle leaf = entries_[index].routine.Leaf();
    if (!leaf || leaf.done()) return;
    running_.push_back(id);
    leaf.promise().wait = RoutineWait{};
    leaf.resume();
    running_.pop_back();
    Entry& entry = entries_[index];
    if (entry.stopped || entry.routine.Done()) StopEntry(entry);
}

void RoutineScheduler::StopEntry(Entry& entry) {
    entry.stopped = true;
    if (!IsRunning(entry.id)) entry.routine = Routine{};
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void RoutineScheduler::Stop(Coroutine handle) {
    for (Entry& entry : entries_) {
        if (entry.id == handle.id && !entry.stopped) {
            StopEntry(entry);
            return;
        }
    }
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner.Handle() && !entry.stopped) StopEntry(entry);
    }
}

bool RoutineScheduler::IsDue(const Routine& routine) const {
    Routine::Handle leaf = routine.Leaf();
    if (!leaf || leaf.done()) return false;
    // Waits end a hair early so accumulated float steps cannot hold a routine one frame long.
    constexpr double kSlack = 1e-5;
    const RoutineWait& wait = leaf.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::GameTime:
            return Time::timeAsDouble() >= wait.until - kSlack;
        case RoutineWait::Kind::RealTime:
            return Time::unscaledTimeAsDouble() >= wait.until - kSlack;
        case RoutineWait::Kind::NextFrame:
            return Time::frameCount() > wait.frame;
        case RoutineWait::Kind::Predicate:
            return (*wait.predicate)();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped) continue;
        if (!Object::Resolve(entry.owner)) {
            StopEntry(entry);
            continue;
        }
        if (IsDue(entry.routine)) Run(i);
    }
    RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
    if (!running_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

void RoutineScheduler::Clear() {
    for (Entry& entry : entries_) StopEntry(entry);
    RemoveFinished();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}
