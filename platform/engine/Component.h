#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to a game object. The engine calls the lifecycle methods:
// Awake once when the object is first active, OnEnable/OnDisable as the component goes live or
// stops being live (enabled and its object active in the hierarchy), Start before the first
// Update, Update and LateUpdate every frame while live, FixedUpdate before each physics step,
// OnDestroy once when destroyed.
class Component : public Object {
public:
    Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    // Sends this component's own OnEnable or OnDisable at once; what that sets off elsewhere
    // (contact exits) waits for the end of the phase.
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Whether this component is a T (its own class or one derived from it): a compare of type
    // numbers, and for a base class a table read after the first meeting of the two classes.
    template <class T>
    bool Is() const;
    // This component as a T, or nullptr.
    template <class T>
    T* As() {
        return Is<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return Is<T>() ? static_cast<const T*>(this) : nullptr;
    }
    ComponentTypeId typeId() const { return typeId_; }
    // Rises with every component attached, so it orders the components of one object.
    std::uint64_t attachOrder() const { return attachOrder_; }

    // Runs the routine's first step at once; it then resumes in the routine pass of later
    // frames. It ends when finished, stopped, or when this component's object is destroyed or
    // deactivated. Starting on an inactive object logs an error and starts nothing.
    Coroutine StartCoroutine(Routine routine);
    // Stopping a finished or stale handle is harmless.
    void StopCoroutine(Coroutine handle);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics events; Collision and Collider come from the physics layer.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class WorldRunner;

    GameObject* gameObject_ = nullptr;  // the owner; outlives its components
    ComponentTypeId typeId_ = 0;        // the class it was made as
    std::uint8_t frameCalls_ = 0;       // a mask of FrameCalls, from the class it was made as
    std::uint64_t attachOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has been sent and OnDisable not yet
};

// The frame passes a component class takes part in, as a mask: FixedUpdate, Update and
// LateUpdate each when the class, or one of its bases below Component, declares it. In a class
// that declares none, name lookup finds Component's own empty one, so the pass leaves its
// components out without calling them.
struct FrameCalls {
    static constexpr std::uint8_t Fixed = 1;
    static constexpr std::uint8_t Update = 2;
    static constexpr std::uint8_t Late = 4;

    template <class T>
    static constexpr std::uint8_t Of() {
        using Inherited = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : Fixed) |
               (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : Update) |
               (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : Late);
    }
};

template <class T>
bool Component::Is() const {
    using Wanted = std::remove_cv_t<T>;
    static_assert(std::is_base_of_v<Component, Wanted>, "a lookup by type names a component class");
    if constexpr (std::is_same_v<Wanted, Component>) {
        return true;
    } else {
        const ComponentTypeId wanted = ComponentTypeOf<Wanted>();
        return typeId_ == wanted ||
               ComponentTypes::Derives(wanted, typeId_, *this, [](const Component& c) {
                   return dynamic_cast<const Wanted*>(&c) != nullptr;
               });
    }
}
