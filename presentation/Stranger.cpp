/*
 * One random draw both feeds the animator and picks its state; the spectator is then dressed and
 * turned according to the side of x = 0 it stands on.
 */
#include "presentation/Stranger.h"

#include "core/RandomPick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Animator.h"
#include "shop/SkinManager.h"

// The bands are uneven: an even draw gives the four states 30, 20, 25 and 25 percent, and exactly
// 0.7 falls to the second.
const char* Stranger::StateFor(float r, bool dance) {
    if (r > 0.7f) return dance ? "Dance1" : "Idle1";
    if (r > 0.5f) return dance ? "Dance2" : "Idle2";
    if (r > 0.25f) return dance ? "Dance3" : "Idle3";
    return dance ? "Dance4" : "Idle4";
}

void Stranger::Start() {
    const float r = Random::Value();
    if (auto* animator = GetComponentInChildren<Animator>()) {
        animator->SetFloat("Random", r);
        animator->Play(StateFor(r, Dance));
    }
    WearRandomSkin();
    // At x = 3 the yaw is 90 degrees, at x = -3 it is -90; x = 0 counts as the positive side.
    const float side = transform()->position().x >= 0.0f ? 1.0f : -1.0f;
    transform()->SetRotation(Quaternion::Euler(0, side * 90.0f, 0));
}

void Stranger::WearRandomSkin() {
    const SkinManager* catalogue = SkinManager::Main.Get();
    if (!catalogue || catalogue->Skins.empty()) {
        Log::Info("Stranger: no skin catalogue in this scene; the spectator keeps its clothes");
        return;
    }
    const int skin = RandomPickIndex(static_cast<int>(catalogue->Skins.size()));
    SkinManager::Redress(gameObject(), catalogue->Skins[static_cast<size_t>(skin)]);
}
