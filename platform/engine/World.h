#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TagRegistry.h"

class Transform;

// The objects of the running game, in creation order, as game code and the layers above the
// engine see them: the finds, the roots and the structure's version. What builds, destroys and
// runs the world is the engine's own (internal/WorldRunner.h); game code reaches it through
// GameObject, Instantiate, Destroy and the scene manager.
class World {
public:
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    const std::vector<Transform*>& Roots() const { return roots_; }
    // Something that decides what is found or drawn changed: an object made, destroyed,
    // activated, deactivated or moved in the hierarchy, a component added, destroyed, enabled or
    // disabled. What is derived from the hierarchy (the interface's root canvases) is kept
    // while structureVersion() stays the same. Versions rise across all worlds, so a version
    // seen in one world never recurs in a later one.
    std::uint64_t structureVersion() const { return structureVersion_; }

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Finds read the registries of components by class and objects by tag, never the whole
    // hierarchy.
    template <class T>
    T* FindObjectOfType() const {
        return components_.First<T>();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        components_.Collect(found);
        return found;
    }
    // The same into the caller's list, which keeps its room from frame to frame.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        components_.Collect(out);
    }

    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
        tags_.Collect(tag, out);
    }
    GameObject* FindWithTag(std::string_view tag) const { return tags_.First(tag); }
    GameObject* Find(std::string_view name) const;

protected:
    World();
    ~World();
    void MarkStructureChanged();

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    ComponentRegistry components_;
    TagRegistry tags_;
    std::vector<Transform*> roots_;  // root sibling order
    std::uint64_t structureVersion_ = 0;
};

// Finds over live, active objects, in creation order.
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return World::Current().FindObjectsOfType<T>();
}
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}
// The same into the caller's list, which keeps its room from frame to frame.
inline void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    World::Current().FindGameObjectsWithTag(tag, out);
}

// Destroy takes effect at once: the object is deactivated, leaves its parent, stops its routines
// and is no longer found; its memory is freed at the end of the frame. A second call does
// nothing. Of game code it runs only the destroyed components' own OnDisable and OnDestroy and
// their routines' cancelled waits; what it sets off elsewhere (contact exits) waits for the end
// of the current phase (Engine::AddPhaseEnd).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps the object's whole root hierarchy alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
