#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// One physics callback as a component heard it.
struct HeardEvent {
    std::string kind;   // "CollisionEnter", "CollisionStay", "CollisionExit", "TriggerEnter", ...
    std::string other;  // the other collider's object
    std::uint64_t frame = 0;
    std::vector<ContactPoint> contacts;
};

// Writes down every physics callback its object gets, and can run a reaction to one.
class PhysicsProbe : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { Hear("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Hear("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Hear("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { Hear("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Hear("TriggerExit", other); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const HeardEvent& e : heard) n += e.kind == kind;
        return n;
    }
    const HeardEvent* Last(const std::string& kind) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->kind == kind) return &*it;
        }
        return nullptr;
    }

    std::vector<HeardEvent> heard;
    // Called after an event is written down, with its kind and the other collider.
    std::function<void(const std::string&, Collider&)> react;

private:
    void Hear(const std::string& kind, const Collision& c) {
        heard.push_back({kind, c.gameObject->name(), Time::frameCount(), c.contacts});
        if (react) react(kind, *c.collider);
    }
    void Hear(const std::string& kind, Collider& other) {
        heard.push_back({kind, other.gameObject()->name(), Time::frameCount(), {}});
        if (react) react(kind, other);
    }
};

// A static box: its top face at the given height, centred on x and z.
inline GameObject* MakeFloor(const std::string& name, float top = 0.0f,
                             const Vector3& size = Vector3(20, 1, 20)) {
    GameObject* floor = GameObject::Create(name);
    floor->transform()->SetPosition(Vector3(0, top - size.y * 0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(size);
    return floor;
}

inline GameObject* MakeBox(const std::string& name, const Vector3& position, bool withBody = true) {
    GameObject* box = GameObject::Create(name);
    box->transform()->SetPosition(position);
    box->AddComponent<BoxCollider>();
    if (withBody) box->AddComponent<Rigidbody>();
    return box;
}

inline GameObject* MakeBall(const std::string& name, const Vector3& position, float radius = 0.5f) {
    GameObject* ball = GameObject::Create(name);
    ball->transform()->SetPosition(position);
    ball->AddComponent<SphereCollider>()->SetRadius(radius);
    ball->AddComponent<Rigidbody>();
    return ball;
}
