/*
 * Builds the levels, contacts and tagged objects that the sack-race tests feed to the racers, and
 * loads the scene they run in. A test makes a level set, loads it, and then lets frames run or
 * hands made-up collisions and triggers straight to a racer's handlers. The opponent is looked up
 * anew on each call rather than kept.
 */
#include "tests/games/balapkarung/BalapKarungTestScene.h"

#include <cmath>

#include "games/balapkarung/HopPlanner.h"
#include "games/balapkarung/scene/BalapKarungScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace Tavoro::BalapKarung {

LevelData PlainLevel(const std::string& name, float finishZ) {
    LevelData level;
    level.name = name;
    // Measured from kRoadStartZ, this length carries the road kRunOut + 2 past the finish, so a
    // racer crossing the line still has ground ahead.
    level.road = {{.length = finishZ - kRoadStartZ + kRunOut + 2.0f}};
    level.finishZ = finishZ;
    return level;
}

LevelSet StaticOnly(std::vector<LevelData> levels) {
    return StaticLevelsFirst(std::move(levels), PlainLevel);
}

Collision ContactWith(GameObject* other, const Vector3& point, const Vector3& normal) {
    Collision collision;
    collision.gameObject = other;
    collision.transform = other->transform();
    collision.collider = other->GetComponent<Collider>();
    collision.rigidbody = other->GetComponent<Rigidbody>();
    ContactPoint contact;
    contact.point = point;
    contact.normal = normal;
    collision.contacts.push_back(contact);
    return collision;
}

void BalapKarungSceneTest::Load(const LevelSet& levels) {
    LoadRunner("BalapKarung", BuildBalapKarungScene, levels, &GameData::BalapKarungTutorial);
    // A failed ASSERT returns only from the function it stands in, so a failed load is caught here
    // before the opponent is looked up.
    if (HasFatalFailure()) return;
    ASSERT_NE(Opponent(), nullptr);
}

AI* BalapKarungSceneTest::Opponent() const {
    LevelManager* level = Level();
    return level ? level->MainAI.Get() : nullptr;
}

float BalapKarungSceneTest::LeanOf(const Character& racer) {
    return HopPlanner::LeanOf(racer.transform()->up());
}

std::string BalapKarungSceneTest::StateOf(const Character& racer) const {
    return racer.MainAnim ? racer.MainAnim->GetCurrentAnimatorStateInfo(0).name : "";
}

GameObject* BalapKarungSceneTest::Tagged(const std::string& tag, const Vector3& at) {
    GameObject* object = GameObject::Create(tag);
    object->SetTag(tag);
    object->transform()->SetPosition(at);
    return object;
}

Collider& BalapKarungSceneTest::TriggerOf(GameObject* volume) {
    auto* box = volume->GetComponent<BoxCollider>();
    // A second call for the same volume finds the box made by the first and returns it.
    if (!box) {
        box = volume->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
    }
    return *box;
}

}  // namespace Tavoro::BalapKarung
