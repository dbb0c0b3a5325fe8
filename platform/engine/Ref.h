#pragma once

#include <type_traits>

#include "platform/engine/Object.h"

// A field that keeps an engine object across frames. It tests false once the object is
// destroyed; a default Ref is null. Never store a raw pointer to an engine object in a field.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) handle_ = object->Handle();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        // The handle was taken from a T, so the slot holds a T while it resolves.
        return static_cast<T*>(Object::Resolve(handle_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two refs are equal when they name the same object (or both name nothing live).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectHandle handle_;
};
