#include "platform/engine/internal/WorldRunner.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

bool IsTransform(const Component* c) {
    return c == c->gameObject()->transform();
}

}  // namespace

WorldRunner::WorldRunner() = default;

WorldRunner::~WorldRunner() = default;

WorldRunner& WorldRunner::Current() {
    return Engine::Current().runner();
}

GameObject* WorldRunner::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->creationOrder_ = nextCreationOrder_++;
    objects_.push_back(std::move(object));
    tags_.Add(raw);
    raw->AddComponent<Transform>();
    AddRoot(raw->transform());
    MarkHierarchyChanged();
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

void WorldRunner::AddRoot(Transform* root) {
    roots_.push_back(root);
    MarkOrderChanged(nullptr);
}

void WorldRunner::RemoveRoot(Transform* root) {
    std::erase(roots_, root);
    MarkOrderChanged(nullptr);
}

void WorldRunner::MarkOrderChanged(Transform* parent) {
    orderChanged_ = true;
    for (Transform* t = parent; t && !t->orderSpan_.changed; t = t->parent_) {
        t->orderSpan_.changed = true;
    }
}

void WorldRunner::OnComponentAttached(Component* component) {
    component->attachOrder_ = nextAttachOrder_++;
    components_.Add(component);
    MarkHierarchyChanged();
    if (component->frameCalls_) MarkOrderChanged(component->transform());
    if (IsTransform(component)) {
        component->awoken_ = component->started_ = true;
        return;
    }
    unstarted_.push_back(component);
    if (InBatch()) {
        batched_.push_back(component);
    } else {
        Activate({component});
    }
}

void WorldRunner::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Component*> pending = std::move(batched_);
    batched_.clear();
    Activate(OrderForAwake(pending));
}

namespace {

// Where a transform stands in its root's hierarchy: its sibling index at every level down from
// the root, so two transforms neither of which holds the other compare in depth-first order.
std::vector<int> HierarchyPath(const Transform* t) {
    std::vector<int> path;
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

bool HoldsAnyOf(const Transform* t, const std::unordered_set<Transform*>& holders) {
    for (Transform* up = t->parent(); up; up = up->parent()) {
        if (holders.count(up)) return true;
    }
    return false;
}

}  // namespace

// The pending components in the order a walk of their roots' hierarchies would meet them (the
// roots in the order the components first name them), walking only the subtrees that hold
// them: the topmost transforms of the batch, not the whole level they were put under.
std::vector<Component*> WorldRunner::OrderForAwake(const std::vector<Component*>& pending) const {
    std::unordered_set<const Component*> wanted(pending.begin(), pending.end());
    std::unordered_set<Transform*> holders;
    std::vector<Transform*> roots;
    for (Component* c : pending) {
        holders.insert(c->transform());
        Transform* root = c->transform()->root();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    struct Top {
        Transform* transform;
        std::size_t rootRank;
        std::vector<int> path;
    };
    std::vector<Top> tops;
    for (Transform* holder : holders) {
        if (HoldsAnyOf(holder, holders)) continue;
        const auto rank = static_cast<std::size_t>(
            std::find(roots.begin(), roots.end(), holder->root()) - roots.begin());
        tops.push_back({holder, rank, {}});
    }
    if (tops.size() > 1) {
        for (Top& top : tops) top.path = HierarchyPath(top.transform);
        std::sort(tops.begin(), tops.end(), [](const Top& a, const Top& b) {
            return a.rootRank != b.rootRank ? a.rootRank < b.rootRank : a.path < b.path;
        });
    }
    std::vector<Component*> all;
    for (const Top& top : tops) CollectInHierarchyOrder(top.transform, all);
    std::vector<Component*> ordered;
    ordered.reserve(pending.size());
    for (Component* c : all) {
        if (wanted.erase(c)) ordered.push_back(c);
    }
    // Components on objects that were destroyed or detached during the build still get their
    // turn, so nothing is silently skipped.
    for (Component* c : pending) {
        if (wanted.count(c)) ordered.push_back(c);
    }
    return ordered;
}

void WorldRunner::Activate(const std::vector<Component*>& components) {
    for (Component* c : components) {
        if (c->IsDestroyed() || c->awoken_ || !c->gameObject()->activeInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : components) {
        if (!c->awoken_ || c->live_ || !c->isActiveAndEnabled()) continue;
        c->live_ = true;
        if (!c->started_) startDue_ = true;
        c->OnEnable();
    }
}

void WorldRunner::CollectInHierarchyOrder(Transform* t, std::vector<Component*>& out) const {
    for (const auto& c : t->gameObject()->Components()) {
        if (!IsTransform(c.get())) out.push_back(c.get());
    }
    for (Transform* child : t->children_) CollectInHierarchyOrder(child, out);
}

// Lays out only what changed since the last layout: the roots, and below them the subtrees on
// the way to a change; every other subtree is copied whole from the last frame order.
void WorldRunner::RebuildUpdateOrder() {
    std::swap(laidOutOrder_, frameOrder_);
    frameOrder_.clear();
    for (Transform* root : roots_) LayOut(*root, 0, 0);
    for (std::vector<Component*>& order : frameOrders_) order.clear();
    for (const FrameEntry& entry : frameOrder_) {
        for (std::size_t pass = 0; pass < frameOrders_.size(); ++pass) {
            if (entry.calls & (1u << pass)) frameOrders_[pass].push_back(entry.component);
        }
    }
    orderChanged_ = false;
}

void WorldRunner::LayOut(Transform& t, std::size_t parentStart, std::size_t laidOutParentStart) {
    Transform::OrderSpan& span = t.orderSpan_;
    const std::size_t start = frameOrder_.size();
    const bool underSameParent =
        laidOutParentStart != kNotLaidOut && span.laidOut && span.parent == t.parent_;
    const std::size_t laidOutStart =
        underSameParent ? laidOutParentStart + span.offset : kNotLaidOut;
    if (underSameParent && !span.changed) {
        assert(laidOutStart + span.count <= laidOutOrder_.size());
        const auto from = laidOutOrder_.begin() + static_cast<std::ptrdiff_t>(laidOutStart);
        frameOrder_.insert(frameOrder_.end(), from, from + span.count);
    } else {
        // Destroyed components are never called again, so they are left out.
        for (const auto& c : t.gameObject()->Components()) {
            if (c->frameCalls_ && !c->IsDestroyed())
                frameOrder_.push_back({c.get(), c->frameCalls_});
        }
        for (Transform* child : t.children_) LayOut(*child, start, laidOutStart);
    }
    span.parent = t.parent_;
    span.offset = static_cast<std::uint32_t>(start - parentStart);
    span.count = static_cast<std::uint32_t>(frameOrder_.size() - start);
    span.laidOut = true;
    span.changed = false;
}

void WorldRunner::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    Transform* t = object->transform();
    if (t->parent()) {
        t->DetachFromParent();
    } else {
        RemoveRoot(t);
    }
    DestroySubtree(t);
    anyDestroyed_ = true;
    MarkHierarchyChanged();
}

void WorldRunner::DestroySubtree(Transform* t) {
    GameObject* object = t->gameObject();
    if (object->IsDestroyed()) return;
    object->MarkDestroyed();
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        DestroyComponentNow(object->components_[i].get());
    }
    const std::vector<Transform*> children = t->children_;
    for (Transform* child : children) DestroySubtree(child);
}

void WorldRunner::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) return;
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    Engine::Current().routines().StopAllOwnedBy(*c);
    if (c->awoken_ && !IsTransform(c)) c->OnDestroy();
    c->MarkDestroyed();
}

void WorldRunner::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    if (IsTransform(component)) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    DestroyComponentNow(component);
    withDestroyedComponents_.push_back(component->gameObject());
    anyDestroyed_ = true;
    MarkHierarchyChanged();
    if (component->frameCalls_) MarkOrderChanged(component->transform());
}

void WorldRunner::RunStart() {
    // Only a live component starts, so while none went live unstarted the waiting ones (on
    // inactive objects, or disabled) are left alone.
    if (!startDue_) return;
    startDue_ = false;
    // Index loop: a Start may create objects, whose components join this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(unstarted_, [](const Component* c) { return c->started_ || c->IsDestroyed(); });
}

void WorldRunner::RunFixedUpdate() {
    RunFramePass(0, &Component::FixedUpdate);
}

void WorldRunner::RunUpdate() {
    RunFramePass(1, &Component::Update);
}

void WorldRunner::RunLateUpdate() {
    RunFramePass(2, &Component::LateUpdate);
}

void WorldRunner::RunFramePass(std::uint8_t pass, void (Component::*call)()) {
    if (orderChanged_) RebuildUpdateOrder();
    // What a call adds joins the next pass.
    const std::vector<Component*>& order = frameOrders_[pass];
    for (std::size_t i = 0, n = order.size(); i < n; ++i) {
        Component* c = order[i];
        if (c->started_ && c->live_) (c->*call)();
    }
}

void WorldRunner::FreeDestroyed() {
    Engine& engine = Engine::Current();
    assert(engine.MayFreeObjects() && "objects are freed mid-frame only at the end of the frame");
    // What destroyed objects set off is delivered while they can still be read.
    engine.EndPhase();
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
    std::erase_if(unstarted_, destroyed);
    std::erase_if(batched_, destroyed);
    // Every destroyed component changed the order it was in, which must let it go before it is
    // freed.
    if (orderChanged_) RebuildUpdateOrder();
    components_.Compact();
    tags_.Compact();
    // A destroyed object frees its components with it.
    for (GameObject* object : withDestroyedComponents_) {
        if (!object->IsDestroyed()) object->FreeDestroyedComponents();
    }
    withDestroyedComponents_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
}

void WorldRunner::UnloadScene() {
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) {
        if (!root->gameObject()->IsDontDestroyOnLoad()) Destroy(root->gameObject());
    }
    FreeDestroyed();
}

void WorldRunner::DestroyAll() {
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) Destroy(root->gameObject());
    FreeDestroyed();
}
