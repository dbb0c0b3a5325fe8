#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"

class Component;
class GameObject;
class Transform;

// The engine's side of the world: it makes and destroys objects, keeps the hierarchy's roots,
// batches the Awake of what a template or a scene builds, and runs the lifecycle passes in
// hierarchy order. Owned by the Engine; only the engine's own code (and its tests) include it,
// so game code cannot run a frame pass or free objects behind the engine's back.
class WorldRunner : public World {
public:
    WorldRunner();
    ~WorldRunner();

    static WorldRunner& Current();

    GameObject* CreateObject(std::string name, Transform* parent);

    std::vector<Transform*>& MutableRoots() { return roots_; }
    void AddRoot(Transform* root);
    void RemoveRoot(Transform* root);
    void MarkHierarchyChanged() { MarkStructureChanged(); }
    // The frame order below `parent` changed: its components or its children did (the roots'
    // list when parent is null). Only the subtrees on the way to a change are laid out again.
    void MarkOrderChanged(Transform* parent);
    using World::MarkStructureChanged;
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

    // A component went live that has not started yet: the next RunStart has work.
    void NoteStartDue() { startDue_ = true; }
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

private:
    // The components that take part in any frame pass, with the passes they take part in.
    struct FrameEntry {
        Component* component;
        std::uint8_t calls;
    };
    static constexpr std::size_t kNotLaidOut = static_cast<std::size_t>(-1);

    void RebuildUpdateOrder();
    void CollectInHierarchyOrder(Transform* t, std::vector<Component*>& out) const;
    // Appends the subtree's entries to frameOrder_ in hierarchy order. parentStart is where its
    // parent's span begins there; laidOutParentStart where it began in laidOutOrder_, or
    // kNotLaidOut when the parent was not laid out there with its present children.
    void LayOut(Transform& t, std::size_t parentStart, std::size_t laidOutParentStart);
    void RunFramePass(std::uint8_t pass, void (Component::*call)());
    std::vector<Component*> OrderForAwake(const std::vector<Component*>& pending) const;
    void DestroySubtree(Transform* t);
    void DestroyComponentNow(Component* component);

    // The components of each frame pass (FixedUpdate, Update, LateUpdate) in hierarchy order,
    // taken from frameOrder_, which holds all three in one; laidOutOrder_ keeps the frame order
    // of the last layout while the next one copies its unchanged spans.
    std::array<std::vector<Component*>, 3> frameOrders_;
    std::vector<FrameEntry> frameOrder_;
    std::vector<FrameEntry> laidOutOrder_;
    std::vector<Component*> unstarted_;
    // Objects that lost a component of their own since the last free (some may be destroyed
    // since).
    std::vector<GameObject*> withDestroyedComponents_;
    std::vector<Component*> batched_;
    std::uint64_t nextCreationOrder_ = 1;
    std::uint64_t nextAttachOrder_ = 1;
    int batchDepth_ = 0;
    bool orderChanged_ = true;
    bool anyDestroyed_ = false;
    bool startDue_ = false;
};
