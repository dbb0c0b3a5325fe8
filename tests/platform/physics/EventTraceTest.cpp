/*
 * Plays a scripted physics world and boils everything that happens in it down to one 64-bit hash.
 * Probes on the objects feed each event into a shared TraceHash, a Director changes the world at
 * fixed frame numbers, and the final positions are added at the end. The test plays the world
 * twice and compares the runs with each other and with a stored figure. Since the hash depends on
 * order, creating objects or components in another order can change it too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsProbe.h"

namespace {

// FNV-1a over the bytes of everything the world did.
class TraceHash {
public:
    // Each byte is mixed in by xor and then a multiplication, so the same bytes in another order
    // give another value. The product wraps modulo 2^64, which is well defined for unsigned
    // numbers.
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }
    // The terminating zero is hashed as well, so "ab" then "c" differs from "a" then "bc".
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); }
    // Hashes the bits and not the value, so even 0 and -0, which compare equal, give different
    // results.
    void Add(float f) { Add(&f, sizeof f); }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// Writes every event its object hears into the trace: frame, receiver, kind, the other object
// and every contact point, bit for bit.
class TraceProbe : public Component {
public:
    // Not owned, and used without a null check, so it must be set before the object hears its
    // first event.
    TraceHash* trace = nullptr;
    // Optional game code, called once the event has been recorded.
    std::function<void(const std::string&, Collider&)> react;

    void OnCollisionEnter(const Collision& c) override { Hear("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Hear("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Hear("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { Hear("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Hear("TriggerExit", other); }

private:
    // The frame number is part of the text, so an event that comes one frame early or late changes
    // the hash.
    void Note(const std::string& kind, Collider& other) {
        trace->Add(std::to_string(Time::frameCount()) + " " + gameObject()->name() + " " + kind +
                   " " + other.gameObject()->name());
    }
    void Hear(const std::string& kind, const Collision& c) {
        Note(kind, *c.collider);
        for (const ContactPoint& p : c.contacts) {
            trace->Add(p.point);
            trace->Add(p.normal);
            trace->Add(p.separation);
        }
        trace->Add(c.relativeVelocity);
        // Comes last because it may destroy or create objects: by now everything needed from the
        // collision has been read.
        if (react) react(kind, *c.collider);
    }
    void Hear(const std::string& kind, Collider& other) {
        Note(kind, other);
        if (react) react(kind, other);
    }
};

// Runs game code at the start of every frame's Update pass.
class Director : public Component {
public:
    // Must be set before the first Update, as calling an empty std::function throws.
    std::function<void(int frame)> act;
    void Update() override { act(static_cast<int>(Time::frameCount())); }
};

// Returns the object it was given, so that creating and listening fit in one expression.
GameObject* Listening(GameObject* object, TraceHash& trace) {
    object->AddComponent<TraceProbe>()->trace = &trace;
    return object;
}

GameObject* MakeCapsule(const std::string& name, const Vector3& at) {
    GameObject* capsule = GameObject::Create(name);
    capsule->transform()->SetPosition(at);
    // Starts tilted, so it topples and rolls when it lands instead of standing still.
    capsule->transform()->SetRotation(Quaternion::Euler(Vector3(0, 30, 80)));
    capsule->AddComponent<CapsuleCollider>()->SetHeight(1.4f);
    capsule->AddComponent<Rigidbody>();
    return capsule;
}

// A cart of three box parts on two levels and a trigger riding on it.
GameObject* MakeCart(const std::string& name, const Vector3& at) {
    GameObject* cart = GameObject::Create(name);
    cart->transform()->SetPosition(at);
    // Only the root gets a Rigidbody. The children below carry just colliders, so the whole cart
    // moves as one body.
    cart->AddComponent<Rigidbody>()->SetMass(3.0f);
    for (float x : {-0.8f, 0.8f}) {
        GameObject* wheel = GameObject::Create(name + "-wheel", cart->transform());
        wheel->transform()->SetLocalPosition(Vector3(x, 0, 0));
        wheel->AddComponent<BoxCollider>()->SetSize(Vector3(0.6f, 0.6f, 1.2f));
    }
    GameObject* seat = GameObject::Create(name + "-seat", cart->transform());
    seat->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    // Hangs from the seat and not from the cart, so its offsets add up: 0.6 + 0.3 puts it 0.9
    // above the cart's origin.
    GameObject* back = GameObject::Create(name + "-back", seat->transform());
    back->transform()->SetLocalPosition(Vector3(0, 0.3f, -0.4f));
    back->AddComponent<BoxCollider>()->SetSize(Vector3(1.4f, 0.6f, 0.2f));
    GameObject* sensor = GameObject::Create(name + "-sensor", seat->transform());
    BoxCollider* zone = sensor->AddComponent<BoxCollider>();
    zone->SetSize(Vector3(2.5f, 1.0f, 2.5f));
    zone->SetIsTrigger(true);
    return cart;
}

// 400 frames of a world with a bit of everything: static pieces under a parent that game code
// moves, compound carts with a riding trigger, a static trigger, kinematic bodies moved by their
// transform and by MovePosition, objects destroyed and made inside callbacks, colliders
// disabled, re-enabled and re-parented, and a sleeping body teleported.
std::uint64_t PlayMixedWorld() {
    Engine engine;
    HeadlessBackend backend(engine, 0.02f);
    TraceHash trace;

    GameObject* ground = Listening(MakeFloor("ground", 0.0f, Vector3(40, 1, 40)), trace);
    // Destroys each victim from inside the ground's own callback, while the physics events are
    // still being delivered.
    ground->GetComponent<TraceProbe>()->react = [](const std::string& kind, Collider& other) {
        if (kind == "CollisionEnter" && other.gameObject()->name().starts_with("victim")) {
            Destroy(other.gameObject());
        }
    };
    GameObject* track = GameObject::Create("track");
    track->transform()->SetPosition(Vector3(8, 0, 0));
    GameObject* ramp = Listening(MakeFloor("ramp", 0.5f, Vector3(4, 0.5f, 6)), trace);
    // The ramp has no Rigidbody and hangs from the track, so moving the track later moves a static
    // collider through its parent.
    ramp->transform()->SetParent(track->transform());
    ramp->transform()->SetLocalRotation(Quaternion::Euler(Vector3(0, 0, 10)));
    GameObject* gate = GameObject::Create("gate");
    gate->transform()->SetPosition(Vector3(-6, 1, 0));
    BoxCollider* gateZone = gate->AddComponent<BoxCollider>();
    gateZone->SetSize(Vector3(3, 2, 3));
    gateZone->SetIsTrigger(true);
    Listening(gate, trace);

    std::vector<GameObject*> bodies;
    for (int i = 0; i < 12; ++i) {
        // Two rows of six. For i = 7 this gives column 1, row 1 and depth 1, so (-2.7, 2.7, 0.4),
        // and 7 % 3 = 1 makes it a box.
        const Vector3 at(-4.0f + 1.3f * (i % 6), 1.5f + 1.2f * (i / 6), 0.4f * (i % 3));
        GameObject* body = i % 3 == 0   ? MakeBall("ball" + std::to_string(i), at, 0.4f)
                           : i % 3 == 1 ? MakeBox("box" + std::to_string(i), at)
                                        : MakeCapsule("capsule" + std::to_string(i), at);
        bodies.push_back(Listening(body, trace));
    }
    GameObject* cart = Listening(MakeCart("cart", Vector3(8, 3, 0)), trace);
    GameObject* cartTwo = Listening(MakeCart("cart2", Vector3(-7, 2, 2)), trace);
    GameObject* pusher = Listening(MakeBox("pusher", Vector3(-9, 0.5f, -3)), trace);
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* slider = Listening(MakeBox("slider", Vector3(3, 0.5f, 4)), trace);
    slider->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* sleeper = Listening(MakeBox("sleeper", Vector3(0, 0.5f, -6)), trace);
    GameObject* shelter = Listening(MakeFloor("shelter", 3.0f, Vector3(2, 0.2f, 2)), trace);
    shelter->transform()->SetPosition(Vector3(-2, 3, 6));

    GameObject* director = GameObject::Create("director");
    int victims = 0;
    // Captures the locals by reference, which holds because every frame is run before this
    // function returns.
    director->AddComponent<Director>()->act = [&](int frame) {
        // The pusher is placed through its transform and the slider through MovePosition, so both
        // ways of moving a kinematic body enter the trace.
        pusher->transform()->SetPosition(Vector3(-9.0f + 0.05f * frame, 0.5f, -3));
        slider->GetComponent<Rigidbody>()->MovePosition(Vector3(3, 0.5f, 4.0f - 0.03f * frame));
        // Holds at frames 5, 45, 85, 125, 165 and 205, which makes six victims at x = -3 to 2.
        if (frame % 40 == 5 && victims < 6) {
            Listening(MakeBox("victim" + std::to_string(victims), Vector3(-3.0f + victims, 4, -2)),
                      trace);
            ++victims;
        }
        if (frame == 90) track->transform()->SetPosition(Vector3(8, 0, 1.5f));
        if (frame == 120) bodies[4]->GetComponent<Collider>()->SetEnabled(false);
        if (frame == 150) bodies[4]->GetComponent<Collider>()->SetEnabled(true);
        // The shelter was static until now and becomes part of a moving cart, because the new
        // parent has a Rigidbody.
        if (frame == 170) shelter->transform()->SetParent(cartTwo->transform());
        if (frame == 200) Destroy(bodies[7]);
        if (frame == 230) bodies[9]->SetActive(false);
        if (frame == 260) bodies[9]->SetActive(true);
        if (frame == 300) sleeper->transform()->SetPosition(Vector3(0, 2.5f, -6.5f));
        if (frame == 330) track->transform()->SetRotation(Quaternion::Euler(Vector3(0, 20, 0)));
        if (frame == 350) Destroy(cart->transform()->GetChild(0)->gameObject());
    };
    // Teleporting the sleeper must find it asleep.
    bodies[2]->GetComponent<TraceProbe>()->react = [&](const std::string& kind, Collider& other) {
        if (kind == "CollisionEnter" && other.gameObject()->name().starts_with("box")) {
            MakeBall("spawned", bodies[2]->transform()->position() + Vector3(0, 3, 0), 0.3f);
        }
    };

    // Stops just before the director moves the sleeper at frame 300. The remaining 101 frames
    // bring the total to 400.
    backend.RunFrames(299);
    // Nothing is asserted here: a sleeper that is still awake puts a different word into the hash,
    // and the final comparison fails.
    trace.Add(sleeper->GetComponent<Rigidbody>()->IsSleeping() ? "asleep" : "awake");
    backend.RunFrames(101);
    // The order in which the transforms are found counts as well as their positions.
    for (Transform* t : World::Current().FindObjectsOfType<Transform>()) {
        trace.Add(t->gameObject()->name());
        trace.Add(t->position());
    }
    return trace.value();
}

TEST(EventTraceTest, AMixedWorldPlaysTheSameEventsAndPosesAsItAlwaysHas) {
    // The second run tells two kinds of failure apart. If the runs differ, the result depends on
    // leftover state or chance; if they agree but miss the stored figure, the behaviour itself has
    // changed.
    const std::uint64_t first = PlayMixedWorld();
    EXPECT_EQ(first, PlayMixedWorld());
    // The physics layer may get faster, never different: any change in what this world does,
    // an event, its order, a contact point or a pose, changes this figure.
    EXPECT_EQ(first, 7571133044505568765u);
}

}  // namespace
