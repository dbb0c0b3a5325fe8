#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/GameObject.h"

// The world's components by class, each class's list in creation order (of the object, then of
// the component), so a find by type reads the components of that type and nothing else. A
// destroyed component stays in its list, skipped by every read, until the end of the frame
// compacts the lists before anything is freed.
class ComponentRegistry {
public:
    void Add(Component* component);
    // Drops the destroyed components; called before their memory is freed.
    void Compact();

    // The first live component that is a T on an object active in the hierarchy, in creation
    // order, or nullptr.
    template <class T>
    T* First() const;
    // Replaces out with every such component, in creation order.
    template <class T>
    void Collect(std::vector<T*>& out) const;

private:
    using List = std::vector<Component*>;
    struct Matches {
        std::uint64_t typesVersion = 0;
        std::vector<ComponentTypeId> types;
    };

    static bool Found(const Component& c) {
        return !c.IsDestroyed() && c.gameObject()->activeInHierarchy();
    }
    static bool CreatedBefore(const Component& a, const Component& b);

    // The classes with components that are a T; recomputed only when a class gains its first
    // component.
    template <class T>
    const std::vector<ComponentTypeId>& TypesOf() const;
    const std::vector<ComponentTypeId>& TypesOf(ComponentTypeId wanted,
                                                bool (*test)(const Component&)) const;

    std::vector<List> lists_;               // by the components' own class
    mutable std::vector<Matches> matches_;  // by the class asked for
    std::uint64_t typesVersion_ = 1;
};

template <class T>
const std::vector<ComponentTypeId>& ComponentRegistry::TypesOf() const {
    return TypesOf(ComponentTypeOf<T>(),
                   [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
}

template <class T>
T* ComponentRegistry::First() const {
    Component* best = nullptr;
    for (ComponentTypeId type : TypesOf<T>()) {
        for (Component* c : lists_[type]) {
            if (!Found(*c)) continue;
            if (!best || CreatedBefore(*c, *best)) best = c;
            break;
        }
    }
    return best ? static_cast<T*>(best) : nullptr;
}

template <class T>
void ComponentRegistry::Collect(std::vector<T*>& out) const {
    out.clear();
    const std::vector<ComponentTypeId>& types = TypesOf<T>();
    for (ComponentTypeId type : types) {
        for (Component* c : lists_[type]) {
            if (Found(*c)) out.push_back(static_cast<T*>(c));
        }
    }
    if (types.size() < 2) return;
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return CreatedBefore(*a, *b); });
}
