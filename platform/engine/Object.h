#pragma once

#include <cstdint>
#include <string>

// Every engine object (game objects and components) is addressed by a handle: a slot index plus
// the slot's generation. A destroyed object's slot gets a new generation at once, so handles to
// it stop resolving the moment it is destroyed, long before its memory is freed at the end of
// the frame.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // True from Destroy on: the object no longer takes part in the game, though its memory
    // lives until the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    // Resolves a handle to the live object it names, or nullptr once that object is destroyed.
    static Object* Resolve(ObjectHandle handle) {
        if (handle.index == 0 || handle.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

protected:
    friend class WorldRunner;
    // Marks the object destroyed and retires its handle. Idempotent.
    void MarkDestroyed();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    friend struct ObjectSlotTable;

    // The slot table's storage as Resolve reads it; constant-initialized, so it reads as empty
    // until the first object is made.
    static inline const Slot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;

    ObjectHandle handle_;
    bool destroyed_ = false;
};
