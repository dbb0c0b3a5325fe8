#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Transform;

// A node of the scene: a name, a tag, a layer, an active flag and its components, the first of
// which is always its Transform. Game objects are owned by the world; code holds them through
// Ref<GameObject> and creates them with Create or by instantiating a template.
class GameObject : public Object {
public:
    static constexpr const char* kUntagged = "Untagged";

    // Creates an active, empty object at the origin, as a root or under parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // Moves the object to the tag's place in the finds by tag.
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs the subtree's own Awake, OnEnable or OnDisable at once and stops the routines of what
    // went inactive; what it sets off elsewhere (contact exits) waits for the end of the phase.
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), ComponentTypeOf<T>(), FrameCalls::Of<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* found = c->template As<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* found = c->template As<T>()) out.push_back(found);
        }
    }

    // Depth first, this object first, children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Keeps the object (its whole root hierarchy) when a new scene loads.
    void MarkDontDestroyOnLoad();
    bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    std::uint64_t CreationOrder() const { return creationOrder_; }

private:
    friend class WorldRunner;
    friend class Transform;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, ComponentTypeId type,
                std::uint8_t frameCalls);
    // Re-evaluates which components are live after an activation change in this subtree.
    void RefreshLiveness();
    void FreeDestroyedComponents();

    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    std::uint64_t creationOrder_ = 0;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

#include "platform/engine/Transform.h"

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform_->childCount(); ++i) {
        if (T* found =
                transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return found;
    GetComponents<T>(found);
    for (int i = 0; i < transform_->childCount(); ++i) {
        auto below =
            transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
