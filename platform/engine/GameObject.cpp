/*
 * Keeps a scene node's components and its active state in step with the world. Attaching a
 * component, changing the tag or switching the object on or off first updates the node's own
 * fields and then tells the world runner. An activation change goes through the whole subtree:
 * components that stopped being active are disabled, routines are stopped, and only then are
 * others activated.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/internal/WorldRunner.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return WorldRunner::Current().CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
    // One inactive or destroyed ancestor is enough to make the object inactive.
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        if (!o->activeSelf_ || o->IsDestroyed()) return false;
    }
    return true;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // The world needs the old tag to find the object's former place, so it is kept while the new
    // one moves in.
    const std::string from = std::exchange(tag_, std::move(tag));
    WorldRunner::Current().OnTagChanged(this, from);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    WorldRunner::Current().MarkStructureChanged();
    RefreshLiveness();
}

void GameObject::Attach(std::unique_ptr<Component> component, ComponentTypeId type,
                        std::uint8_t frameCalls) {
    component->gameObject_ = this;
    component->typeId_ = type;
    component->frameCalls_ = frameCalls;
    Component* raw = component.get();
    // The cast is unchecked, so the first component attached must be a Transform.
    if (!transform_) transform_ = static_cast<Transform*>(raw);
    components_.push_back(std::move(component));
    WorldRunner::Current().OnComponentAttached(raw);
}

void GameObject::RefreshLiveness() {
    WorldRunner& world = WorldRunner::Current();
    std::vector<Component*> subtree = GetComponentsInChildren<Component>(true);
    for (Component* c : subtree) {
        if (c->live_ && !c->isActiveAndEnabled()) {
            // Cleared before the call, so a nested refresh from OnDisable does not disable the
            // component twice.
            c->live_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : subtree) {
        // This asks about the object, not the component: one that is merely disabled keeps its
        // routines.
        if (!c->gameObject()->activeInHierarchy()) Engine::Current().routines().StopAllOwnedBy(*c);
    }
    if (!world.InBatch()) world.Activate(subtree);
}

void GameObject::MarkDontDestroyOnLoad() {
    transform_->root()->gameObject()->dontDestroyOnLoad_ = true;
}

void GameObject::FreeDestroyedComponents() {
    std::erase_if(components_,
                  [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
}
