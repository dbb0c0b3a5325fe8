/*
 * Each Object takes a slot from one shared table when constructed and gives it back when marked
 * destroyed, at the latest in its destructor.
 */
#include "platform/engine/Object.h"

#include <vector>

// Slot 0 is never handed out, so a default handle never resolves.
struct ObjectSlotTable {
    using Slot = Object::Slot;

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
            // Growth can move the vector's storage, so the pointer and count that Resolve reads
            // must be renewed after it.
            Object::slots_ = slots.data();
            Object::slotCount_ = static_cast<std::uint32_t>(slots.size());
        }
        slots[index].object = object;
        return ObjectHandle{index, slots[index].generation};
    }

    void Release(ObjectHandle handle) {
        Slot& slot = slots[handle.index];
        if (slot.generation != handle.generation) return;
        slot.object = nullptr;
        // A handle {3, 1} stops matching once slot 3 reaches generation 2, even after another
        // object takes the slot.
        ++slot.generation;
        free.push_back(handle.index);
    }
};

namespace {

ObjectSlotTable& Slots() {
    static ObjectSlotTable table;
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
