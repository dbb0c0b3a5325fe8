#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TagRegistry.h"

class Component;
class Transform;

// The objects of the running game, in creation order, and the order in which their components
// get their lifecycle calls. Owned by the Engine; game code reaches it through GameObject,
// Instantiate, Destroy and the finds.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    GameObject* CreateObject(std::string name, Transform* parent);

    const std::vector<Transform*>& Roots() const { return roots_; }
    std::vector<Transform*>& MutableRoots() { return roots_; }
    void AddRoot(Transform* root);
    void RemoveRoot(Transform* root);
    void MarkHierarchyChanged() {
        hierarchyChanged_ = true;
        MarkStructureChanged();
    }
    // Something that decides what is found or drawn changed: an object made, destroyed,
    // activated, deactivated or moved in the hierarchy, a component added, destroyed, enabled or
    // disabled. What is derived from the hierarchy (the interface's root canvases) is kept
    // while structureVersion() stays the same. Versions rise across all worlds, so a version
    // seen in one world never recurs in a later one.
    void MarkStructureChanged();
    std::uint64_t structureVersion() const { return structureVersion_; }
    // The object's tag changed from `from`.
    void OnTagChanged(GameObject* object, std::string_view from) { tags_.Move(object, from); }

    // While a batch is open (a template or a scene being built) new components wait; when the
    // outermost batch closes, Awake runs on each of them in hierarchy order, then OnEnable.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }
    void OnComponentAttached(Component* component);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Awake and OnEnable for a subtree that just became active.
    void Activate(const std::vector<Component*>& components);

    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Frees the memory of what was destroyed, after the engine's phase end has delivered what
    // the destroying set off. Game code of the running frame may still hold a destroyed object
    // (an Update pass walks its list, a callback has its collider), so mid-frame only the
    // engine's end of the frame frees; freeing anywhere else in a frame, directly or by loading
    // a scene at once, is a fault that asserts in debug builds. Between frames it is safe.
    void FreeDestroyed();
    // Destroys every object not kept across scene loads and frees it at once (the rule above).
    void UnloadScene();
    void DestroyAll();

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

private:
    void RebuildUpdateOrder();
    void CollectInHierarchyOrder(Transform* t, std::vector<Component*>& out) const;
    // Into each of the frame orders, the components of the subtree that take part in that pass.
    void CollectFrameOrders(Transform* t);
    void RunFramePass(std::uint8_t pass, void (Component::*call)());
    std::vector<Component*> OrderForAwake(const std::vector<Component*>& pending) const;
    void SendLifecycleTo(const std::vector<Component*>& components);
    void DestroySubtree(Transform* t);
    void DestroyComponentNow(Component* component);

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    ComponentRegistry components_;
    TagRegistry tags_;
    std::vector<Transform*> roots_;  // root sibling order
    // The components of each frame pass (FixedUpdate, Update, LateUpdate) in hierarchy order,
    // rebuilt on change.
    std::array<std::vector<Component*>, 3> frameOrders_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> batched_;
    std::uint64_t nextCreationOrder_ = 1;
    std::uint64_t nextAttachOrder_ = 1;
    std::uint64_t structureVersion_ = 0;
    int batchDepth_ = 0;
    bool hierarchyChanged_ = true;
    bool anyDestroyed_ = false;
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
