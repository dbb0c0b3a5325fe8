#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"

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
    leaf.promise().wait = nullptr;
    leaf.resume();
    running_.pop_back();
    Entry& entry = entries_[index];
    if (entry.stopped || entry.routine.Done()) StopEntry(entry);
}

void RoutineScheduler::StopEntry(Entry& entry) {
    entry.stopped = true;
    if (IsRunning(entry.id)) return;
    // Moved out first: a wait's Cancel may start or stop routines, which moves the entries.
    Routine ended = std::move(entry.routine);
    Routine::Handle leaf = ended.Leaf();
    if (leaf && !leaf.done() && leaf.promise().wait) leaf.promise().wait->Cancel();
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
    // By index: a cancelled wait may start routines.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == owner.Handle() && !entries_[i].stopped) StopEntry(entries_[i]);
    }
}

bool RoutineScheduler::IsDue(std::size_t index) {
    Routine::Handle leaf = entries_[index].routine.Leaf();
    if (!leaf || leaf.done()) return false;
    EngineWait* wait = leaf.promise().wait;
    if (!wait) return true;
    // The check is game code too and may stop this very routine: its frame, which holds the
    // wait, stays until the check returns.
    running_.push_back(entries_[index].id);
    const bool ready = wait->Ready();
    running_.pop_back();
    Entry& entry = entries_[index];
    if (!entry.stopped) return ready;
    StopEntry(entry);
    return false;
}

void RoutineScheduler::ResumeDue() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        if (!Object::Resolve(entries_[i].owner)) {
            StopEntry(entries_[i]);
            continue;
        }
        if (IsDue(i)) Run(i);
    }
    RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
    if (!running_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) StopEntry(entries_[i]);
    RemoveFinished();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}
