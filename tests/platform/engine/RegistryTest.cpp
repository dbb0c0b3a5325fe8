// Finds read registries kept as objects and components come, go, switch on and off and move:
// these are the changes such registries must not miss.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

class Marker : public Component {};
class Special : public Marker {};
class Other : public Component {};

// Runs a change from inside its Update, as game code would.
class Doer : public Component {
public:
    std::function<void()> act;
    void Update() override {
        if (act) std::exchange(act, nullptr)();
    }
};

using Objects = std::vector<GameObject*>;
using Markers = std::vector<Marker*>;

class RegistryTest : public ::testing::Test {
protected:
    GameObject* Tagged(const char* name, const char* tag) {
        GameObject* object = GameObject::Create(name);
        object->SetTag(tag);
        return object;
    }
    // Runs act inside the next frame's Update pass.
    void DuringUpdate(std::function<void()> act) {
        GameObject::Create("doer")->AddComponent<Doer>()->act = std::move(act);
        backend.RunFrame();
    }

    Engine engine;
    HeadlessBackend backend{engine, 1.0f / 60.0f};
};

TEST_F(RegistryTest, TagFindsFollowActivationAndTagChanges) {
    GameObject* a = Tagged("a", "Coin");
    GameObject* b = Tagged("b", "Coin");
    GameObject* parent = GameObject::Create("parent");
    GameObject* c = Tagged("c", "Coin");
    c->transform()->SetParent(parent->transform());
    EXPECT_EQ(FindGameObjectsWithTag("Coin"), (Objects{a, b, c}));
    parent->SetActive(false);
    b->SetActive(false);
    EXPECT_EQ(FindGameObjectsWithTag("Coin"), (Objects{a}));
    parent->SetActive(true);
    b->SetTag("Tree");
    b->SetActive(true);
    EXPECT_EQ(FindGameObjectsWithTag("Coin"), (Objects{a, c}));
    EXPECT_EQ(World::Current().FindWithTag("Tree"), b);
    // Back under its old tag it takes its place in creation order again.
    b->SetTag("Coin");
    Objects found;
    FindGameObjectsWithTag("Coin", found);
    EXPECT_EQ(found, (Objects{a, b, c}));
    EXPECT_TRUE(FindGameObjectsWithTag("Tree").empty());
}

TEST_F(RegistryTest, TypeFindsFollowEnablingReparentingAndDerivedClasses) {
    auto* first = GameObject::Create("first")->AddComponent<Special>();
    GameObject* holder = GameObject::Create("holder");
    auto* second = GameObject::Create("second")->AddComponent<Marker>();
    // Added later to the oldest object, it still comes first.
    auto* late = first->gameObject()->AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), (Markers{first, late, second}));
    EXPECT_EQ(FindObjectOfType<Marker>(), first);
    EXPECT_EQ(FindObjectsOfType<Special>(), (std::vector<Special*>{first}));
    EXPECT_EQ(first->gameObject()->GetComponent<Marker>(), first);
    EXPECT_EQ(first->gameObject()->GetComponent<Other>(), nullptr);
    // A disabled component is still found; one under an inactive parent is not.
    second->SetEnabled(false);
    second->transform()->SetParent(holder->transform());
    holder->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (Markers{first, late}));
    second->transform()->SetParent(nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (Markers{first, late, second}));
}

TEST_F(RegistryTest, WhatIsDestroyedInsideAnUpdateIsNotFoundFromThenOn) {
    GameObject* coin = Tagged("coin", "Coin");
    coin->AddComponent<Marker>();
    Objects coinsSeen;
    Markers markersSeen;
    DuringUpdate([&] {
        Destroy(coin);
        coinsSeen = FindGameObjectsWithTag("Coin");
        markersSeen = FindObjectsOfType<Marker>();
    });
    EXPECT_TRUE(coinsSeen.empty());
    EXPECT_TRUE(markersSeen.empty());
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    // The freed object left no trace for the objects made after it.
    GameObject* next = Tagged("next", "Coin");
    EXPECT_EQ(FindGameObjectsWithTag("Coin"), (Objects{next}));
}

TEST_F(RegistryTest, AComponentAddedAndRemovedInOneFrameLeavesNoTrace) {
    GameObject* host = GameObject::Create("host");
    Marker* seen = nullptr;
    DuringUpdate([&] {
        Marker* brief = host->AddComponent<Marker>();
        seen = FindObjectOfType<Marker>();
        Destroy(brief);
    });
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(host->GetComponent<Marker>(), nullptr);
    backend.RunFrame();
    EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
    auto* kept = host->AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), (Markers{kept}));
}

}  // namespace
