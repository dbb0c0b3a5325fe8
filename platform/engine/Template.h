#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

class GameObject;
class Transform;

// A recipe that builds a fresh hierarchy with its components and field values each time it is
// instantiated. References inside the hierarchy are wired by the recipe itself.
class Template {
public:
    using Recipe = std::function<GameObject*()>;

    Template() = default;
    Template(std::string name, Recipe recipe)
        : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(recipe_); }

private:
    friend GameObject* Instantiate(const Template&, const Vector3&, const Quaternion&, Transform*);
    friend GameObject* Instantiate(const Template&, Transform*);
    // Runs the recipe inside a lifecycle batch; place positions the root before Awake.
    GameObject* Build(const std::function<void(Transform*)>& place) const;

    std::string name_;
    Recipe recipe_;
};

// Builds the template, places it (world position and rotation, under parent if given) and runs
// Awake on each new component in hierarchy order, then OnEnable, before returning. Start comes
// before each component's first Update. An empty template builds nothing and logs an error.
GameObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Keeps the recipe's own placement, relative to parent.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
