#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsProbe.h"

namespace {

class ContactLifetimeTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
};

struct Vanishing {
    const char* name;
    std::function<void(GameObject& box)> act;
    bool boxHearsExit;  // whether the box's own object is still there to hear it
};

class VanishingTest : public ContactLifetimeTest,
                      public ::testing::WithParamInterface<Vanishing> {};

TEST_P(VanishingTest, EndsTheContactWhenTheNextFrameBeginsAndOnlyOnce) {
    auto* floorProbe = MakeFloor("floor")->AddComponent<PhysicsProbe>();
    GameObject* box = MakeBox("box", Vector3(0, 0.5f, 0));
    // The box's probe may be freed with it, so it counts what it hears out here.
    int boxExits = 0;
    box->AddComponent<PhysicsProbe>()->react = [&boxExits](const std::string& kind, Collider&) {
        boxExits += kind == "CollisionExit";
    };
    backend.RunFrames(5);
    ASSERT_EQ(floorProbe->Count("CollisionEnter"), 1);

    GetParam().act(*box);
    // Never from inside the call that ended it: done between frames, it goes out as the next
    // frame begins.
    EXPECT_EQ(floorProbe->Count("CollisionExit"), 0);
    backend.RunFrame();
    ASSERT_EQ(floorProbe->Count("CollisionExit"), 1);
    EXPECT_EQ(floorProbe->Last("CollisionExit")->other, "box");
    EXPECT_TRUE(floorProbe->Last("CollisionExit")->contacts.empty());
    EXPECT_EQ(boxExits, GetParam().boxHearsExit ? 1 : 0);

    const std::size_t heard = floorProbe->heard.size();
    backend.RunFrames(5);
    EXPECT_EQ(floorProbe->heard.size(), heard);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, VanishingTest,
    ::testing::Values(
        Vanishing{"ObjectDestroyed", [](GameObject& box) { Destroy(&box); }, false},
        Vanishing{"ObjectDeactivated", [](GameObject& box) { box.SetActive(false); }, false},
        Vanishing{"ColliderDestroyed",
                  [](GameObject& box) { Destroy(box.GetComponent<BoxCollider>()); }, true},
        Vanishing{"ColliderDisabled",
                  [](GameObject& box) { box.GetComponent<BoxCollider>()->SetEnabled(false); },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes down the phases of every frame. Made after the PhaseActor, it writes in each phase
// after the actor has acted.
class PhaseNotes : public Component {
public:
    std::vector<std::string>* notes = nullptr;
    void Start() override { StartCoroutine(EveryRoutinePass()); }
    void FixedUpdate() override { notes->push_back("FixedUpdate"); }
    void Update() override { notes->push_back("Update"); }
    void LateUpdate() override { notes->push_back("LateUpdate"); }

private:
    Routine EveryRoutinePass() {
        while (true) {
            co_await NextFrame{};
            notes->push_back("routine");
        }
    }
};

// Acts once, in the phase it is armed for, then writes "acted". Its object is a trigger that
// is switched on to act from the physics dispatch.
class PhaseActor : public Component {
public:
    std::vector<std::string>* notes = nullptr;
    std::string phase;  // "FixedUpdate", "Update", "routine", "LateUpdate" or "TriggerEnter"
    std::function<void()> act;

    void Start() override { StartCoroutine(EveryRoutinePass()); }
    void FixedUpdate() override { ActIn("FixedUpdate"); }
    void Update() override { ActIn("Update"); }
    void LateUpdate() override { ActIn("LateUpdate"); }
    void OnTriggerEnter(Collider&) override { ActIn("TriggerEnter"); }

private:
    Routine EveryRoutinePass() {
        while (true) {
            co_await NextFrame{};
            ActIn("routine");
        }
    }
    void ActIn(const std::string& now) {
        if (now != phase || !act) return;
        std::exchange(act, nullptr)();
        notes->push_back("acted");
    }
};

struct PhaseCase {
    const char* name;
    const char* phase;
    std::function<void(GameObject& box)> act;
    // The notes after "acted": the exit comes once the phase's other game code is done.
    std::vector<std::string> then;
};

class PhaseExitTest : public ContactLifetimeTest,
                      public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseExitTest, AColliderLeavingInsideGameCodeEndsItsContactAtTheEndOfThePhaseOnce) {
    std::vector<std::string> notes;
    MakeFloor("floor")->AddComponent<PhysicsProbe>()->react = [&notes](const std::string& kind,
                                                                       Collider& other) {
        if (kind == "CollisionExit" && other.gameObject()->name() == "box") notes.push_back("exit");
    };
    GameObject* box = MakeBox("box", Vector3(0, 0.5f, 0));
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->SetPosition(Vector3(0, 0.5f, 0));
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetEnabled(false);
    auto* actor = zone->AddComponent<PhaseActor>();
    GameObject::Create("notes")->AddComponent<PhaseNotes>()->notes = &notes;
    actor->notes = &notes;
    backend.RunFrames(5);

    notes.clear();
    actor->phase = GetParam().phase;
    actor->act = [box, act = GetParam().act] { act(*box); };
    trigger->SetEnabled(true);
    backend.RunFrames(3);

    const auto acted = std::find(notes.begin(), notes.end(), "acted");
    const auto wanted = static_cast<long>(GetParam().then.size());
    ASSERT_GT(notes.end() - acted, wanted);
    const std::vector<std::string> then(acted + 1, acted + 1 + wanted);
    EXPECT_EQ(then, GetParam().then);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "exit"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseExitTest,
    ::testing::Values(PhaseCase{"DestroyedInFixedUpdate",
                                "FixedUpdate",
                                [](GameObject& box) { Destroy(&box); },
                                {"FixedUpdate", "exit", "Update"}},
                      PhaseCase{"DestroyedInUpdate",
                                "Update",
                                [](GameObject& box) { Destroy(&box); },
                                {"Update", "exit", "routine"}},
                      PhaseCase{"DeactivatedInUpdate",
                                "Update",
                                [](GameObject& box) { box.SetActive(false); },
                                {"Update", "exit", "routine"}},
                      PhaseCase{"ColliderDisabledInARoutine",
                                "routine",
                                [](GameObject& box) {
                                    box.GetComponent<BoxCollider>()->SetEnabled(false);
                                },
                                {"routine", "exit", "LateUpdate"}},
                      PhaseCase{"ColliderDestroyedInLateUpdate",
                                "LateUpdate",
                                [](GameObject& box) { Destroy(box.GetComponent<BoxCollider>()); },
                                {"LateUpdate", "exit", "FixedUpdate"}},
                      PhaseCase{"DestroyedFromAnotherOnTriggerEnter",
                                "TriggerEnter",
                                [](GameObject& box) { Destroy(&box); },
                                {"exit", "Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

int CountWith(const PhysicsProbe& probe, const std::string& kind, const std::string& other) {
    int n = 0;
    for (const HeardEvent& e : probe.heard) n += e.kind == kind && e.other == other;
    return n;
}

TEST_F(ContactLifetimeTest, DestroyingAndMakingObjectsFromInsideCallbacksIsSafe) {
    // The ground swallows every victim that lands on it. Made first, it hears of each
    // landing before the victim does.
    GameObject* ground = MakeFloor("ground", -2.0f, Vector3(60, 1, 60));
    auto* groundProbe = ground->AddComponent<PhysicsProbe>();
    groundProbe->react = [](const std::string& kind, Collider& other) {
        if (kind == "CollisionEnter" && other.gameObject()->name().starts_with("victim")) {
            Destroy(other.gameObject());
        }
    };
    // The breaker lands on the shelf in the same step as two others, and destroys the shelf
    // before anyone else hears of it.
    GameObject* breaker = MakeBox("breaker", Vector3(-2, 0.5f, 0));
    auto* breakerProbe = breaker->AddComponent<PhysicsProbe>();
    auto* breakerSecondProbe = breaker->AddComponent<PhysicsProbe>();
    GameObject* shelf = MakeFloor("shelf", 0.0f, Vector3(10, 1, 4));
    // The shelf's probe is freed with the shelf, so it counts what it hears out here.
    int shelfHeard = 0;
    shelf->AddComponent<PhysicsProbe>()->react = [&shelfHeard](const std::string&, Collider&) {
        ++shelfHeard;
    };
    breakerProbe->react = [](const std::string& kind, Collider& other) {
        if (kind == "CollisionEnter" && other.gameObject()->name() == "shelf") {
            Destroy(other.gameObject());
        }
    };
    std::vector<PhysicsProbe*> bystanders;
    for (int i = 0; i < 2; ++i) {
        bystanders.push_back(MakeBox("bystander" + std::to_string(i), Vector3(2.0f * i, 0.5f, 0))
                                 ->AddComponent<PhysicsProbe>());
    }
    for (int i = 0; i < 3; ++i) MakeBox("victim" + std::to_string(i), Vector3(10.0f + 2 * i, 1, 0));
    // The builder makes a box from inside its callback; the new box lands on it later.
    GameObject* builder = MakeBox("builder", Vector3(-10, 0, 0));
    auto* builderProbe = builder->AddComponent<PhysicsProbe>();
    builderProbe->react = [](const std::string& kind, Collider& other) {
        if (kind == "CollisionEnter" && other.gameObject()->name() == "ground") {
            MakeBox("built", Vector3(-10, 2, 0));
        }
    };

    backend.RunFrames(150);

    EXPECT_EQ(World::Current().Find("shelf"), nullptr);
    EXPECT_EQ(CountWith(*breakerProbe, "CollisionEnter", "shelf"), 1);
    EXPECT_EQ(CountWith(*breakerProbe, "CollisionExit", "shelf"), 1);
    // Its second component came after the shelf was gone.
    EXPECT_EQ(CountWith(*breakerSecondProbe, "CollisionEnter", "shelf"), 0);
    EXPECT_EQ(shelfHeard, 0);
    for (PhysicsProbe* bystander : bystanders) {
        EXPECT_EQ(CountWith(*bystander, "CollisionEnter", "shelf"), 0);
        EXPECT_EQ(CountWith(*bystander, "CollisionEnter", "ground"), 1);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string victim = "victim" + std::to_string(i);
        EXPECT_EQ(World::Current().Find(victim), nullptr);
        EXPECT_EQ(CountWith(*groundProbe, "CollisionEnter", victim), 1);
        EXPECT_EQ(CountWith(*groundProbe, "CollisionExit", victim), 1);
    }
    EXPECT_EQ(CountWith(*builderProbe, "CollisionEnter", "ground"), 1);
    EXPECT_EQ(CountWith(*builderProbe, "CollisionEnter", "built"), 1);
}

}  // namespace
