/*
 * Gives game code its way into the running world: lookups read the world's own lists, while
 * destruction is passed on to the WorldRunner.
 */
#include "platform/engine/World.h"

#include "platform/engine/Engine.h"
#include "platform/engine/internal/WorldRunner.h"

World::World() {
    MarkStructureChanged();
}

World::~World() = default;

void World::MarkStructureChanged() {
    // Shared by every world and raised before use, so the first version is 1, never the field's
    // initial 0.
    static std::uint64_t lastVersion = 0;
    structureVersion_ = ++lastVersion;
}

World& World::Current() {
    return Engine::Current().world();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    tags_.Collect(tag, found);
    return found;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        // Destroyed objects stay in objects_ until they are freed, so they are skipped here.
        if (!object->IsDestroyed() && object->name() == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void Destroy(GameObject* object) {
    WorldRunner::Current().Destroy(object);
}

void Destroy(Component* component) {
    WorldRunner::Current().Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->MarkDontDestroyOnLoad();
}
