/*
 * Keeps one ordered list of components per class and remembers which classes answer a lookup by
 * type. Add and Compact change the lists; TypesOf rebuilds a remembered answer only when
 * typesVersion_ has moved on.
 */
#include "platform/engine/ComponentRegistry.h"

#include <algorithm>

bool ComponentRegistry::CreatedBefore(const Component& a, const Component& b) {
    const std::uint64_t objectA = a.gameObject()->CreationOrder();
    const std::uint64_t objectB = b.gameObject()->CreationOrder();
    // Attach order decides only between components of the same object.
    if (objectA != objectB) return objectA < objectB;
    return a.attachOrder() < b.attachOrder();
}

void ComponentRegistry::Add(Component* component) {
    const ComponentTypeId type = component->typeId();
    if (lists_.size() <= type) lists_.resize(type + 1);
    List& list = lists_[type];
    // An empty list gaining a component can change the answers. Compact need not raise the
    // version: a remembered class whose list has emptied just yields nothing.
    if (list.empty()) ++typesVersion_;
    // Nearly always the newest: a new component on a new object.
    if (list.empty() || CreatedBefore(*list.back(), *component)) {
        list.push_back(component);
        return;
    }
    const auto at = std::upper_bound(
        list.begin(), list.end(), component,
        [](const Component* a, const Component* b) { return CreatedBefore(*a, *b); });
    list.insert(at, component);
}

void ComponentRegistry::Compact() {
    for (List& list : lists_) {
        std::erase_if(list, [](const Component* c) { return c->IsDestroyed(); });
    }
}

const std::vector<ComponentTypeId>& ComponentRegistry::TypesOf(
    ComponentTypeId wanted, bool (*test)(const Component&)) const {
    if (matches_.size() <= wanted) matches_.resize(wanted + 1);
    Matches& matches = matches_[wanted];
    // A new entry has version 0 while the registry starts at 1, so it never passes for computed.
    if (matches.typesVersion == typesVersion_) return matches.types;
    matches.types.clear();
    for (ComponentTypeId type = 0; type < lists_.size(); ++type) {
        const List& list = lists_[type];
        // The test needs a sample component, and an empty list has none.
        if (list.empty()) continue;
        if (type == wanted || ComponentTypes::Derives(wanted, type, *list.front(), test)) {
            matches.types.push_back(type);
        }
    }
    matches.typesVersion = typesVersion_;
    return matches.types;
}
