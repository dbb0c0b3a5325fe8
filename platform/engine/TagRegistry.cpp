/*
 * Keeps a list of object pointers for each tag, sorted by creation order, and answers finds by
 * scanning that list past destroyed and inactive objects. Add and Move hold the order as tags
 * change. Compact has to run before destroyed objects are freed, because reads dereference the
 * pointers they pass.
 */
#include "platform/engine/TagRegistry.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace {

bool Found(const GameObject& object) {
    return !object.IsDestroyed() && object.activeInHierarchy();
}

bool CreatedBefore(const GameObject* a, const GameObject* b) {
    return a->CreationOrder() < b->CreationOrder();
}

}  // namespace

void TagRegistry::Add(GameObject* object) {
    auto list = lists_.find(object->tag());
    if (list == lists_.end())
        list = lists_.emplace(object->tag(), std::vector<GameObject*>{}).first;
    std::vector<GameObject*>& objects = list->second;
    // Nearly always the newest: a tag set while a template builds its object.
    if (objects.empty() || CreatedBefore(objects.back(), object)) {
        objects.push_back(object);
        return;
    }
    // An older object that gains the tag later goes to its place by age: 5 added to 2, 4, 9 lands
    // before 9.
    objects.insert(std::upper_bound(objects.begin(), objects.end(), object, CreatedBefore), object);
}

// The object already carries its new tag, so the old list can be found only through from.
void TagRegistry::Move(GameObject* object, std::string_view from) {
    const auto list = lists_.find(from);
    if (list != lists_.end()) {
        // Tags are mostly set on new objects, which stand at the back.
        std::vector<GameObject*>& objects = list->second;
        const auto at = std::find(objects.rbegin(), objects.rend(), object);
        // A reverse iterator's base() is one element further on, so stepping once first gives the
        // found element itself.
        if (at != objects.rend()) objects.erase(std::next(at).base());
    }
    Add(object);
}

void TagRegistry::Compact() {
    for (auto& [tag, objects] : lists_) {
        std::erase_if(objects, [](const GameObject* o) { return o->IsDestroyed(); });
    }
}

GameObject* TagRegistry::First(std::string_view tag) const {
    const auto list = lists_.find(tag);
    if (list == lists_.end()) return nullptr;
    for (GameObject* object : list->second) {
        if (Found(*object)) return object;
    }
    return nullptr;
}

void TagRegistry::Collect(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    const auto list = lists_.find(tag);
    if (list == lists_.end()) return;
    for (GameObject* object : list->second) {
        if (Found(*object)) out.push_back(object);
    }
}
