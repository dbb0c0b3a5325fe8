#include "platform/engine/Object.h"

#include <vector>

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default handle never resolves.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> free;

    ObjectHandle Acquire(Object* object) {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        return ObjectHandle{index, slots[index].generation};
    }

    void Release(ObjectHandle handle) {
        Slot& slot = slots[handle.index];
        if (slot.generation != handle.generation) return;
        slot.object = nullptr;
        ++slot.generation;
        free.push_back(handle.index);
    }
};

SlotTable& Slots() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() : handle_(Slots().Acquire(this)) {}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    Slots().Release(handle_);
}

Object* Object::Resolve(ObjectHandle handle) {
    SlotTable& table = Slots();
    if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}
