/*
 * Fills a wall with equal bricks that hang without gravity until Destroy lets them fall. Awake
 * checks the sizes, asks Layout for the places and builds each brick as a child of the wall. That
 * parentage ties the rest together: Character::PushBrick climbs from a touched brick to its wall,
 * and Destroy walks the children to switch gravity on.
 */
#include "games/balapkarung/BricksMaker.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace Tavoro::BalapKarung {

namespace {

bool UsableSizes(float width, float height, float brickWidth, float brickHeight) {
    for (float value : {width, height, brickWidth, brickHeight}) {
        // NaN passes the comparison with zero, so the finite test is what stops it.
        if (!std::isfinite(value) || value <= 0.0f) return false;
    }
    return true;
}

std::string Describe(float width, float height, float brickWidth, float brickHeight) {
    return std::to_string(width) + " x " + std::to_string(height) + " with bricks of " +
           std::to_string(brickWidth) + " x " + std::to_string(brickHeight);
}

}  // namespace

double BricksMaker::BrickCount(float width, float height, float brickWidth, float brickHeight) {
    // In double: a tiny nominal brick must not overflow the count.
    return std::floor(static_cast<double>(height) / brickHeight) *
           std::floor(static_cast<double>(width) / brickWidth);
}

std::vector<BricksMaker::Brick> BricksMaker::Layout(const Vector3& anchor, float width,
                                                    float height, float brickWidth,
                                                    float brickHeight) {
    std::vector<Brick> bricks;
    // The size test runs first, so the count never divides by zero.
    if (!UsableSizes(width, height, brickWidth, brickHeight) ||
        BrickCount(width, height, brickWidth, brickHeight) > kMaxBricks) {
        return bricks;
    }
    const int rows = static_cast<int>(height / brickHeight);
    const int columns = static_cast<int>(width / brickWidth);
    // A wall smaller than one nominal brick, such as 0.5 wide with bricks of 1, gets no bricks,
    // and the divisions below never meet a zero count.
    if (rows < 1 || columns < 1) return bricks;
    // A width of 2.5 with bricks of 1 gives two columns of 1.25, centred at -0.625 and +0.625 from
    // the anchor.
    const float w = width / static_cast<float>(columns);
    const float h = height / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        for (int k = 1; k <= columns; ++k) {
            const Vector3 centre(anchor.x + w * static_cast<float>(k) - w * 0.5f - width * 0.5f,
                                 anchor.y + h * static_cast<float>(r + 1) - h * 0.5f, anchor.z);
            bricks.push_back({centre, Vector3(w, h, kDepth)});
        }
    }
    return bricks;
}

void BricksMaker::Awake() {
    const std::string wall =
        "BricksMaker: the wall of " + Describe(Width, Height, BrickWidth, BrickHeight);
    // Layout would refuse the same sizes silently; testing them here lets the log tell which of
    // the two reasons applied.
    if (!UsableSizes(Width, Height, BrickWidth, BrickHeight)) {
        Log::Info(wall + " has a size that is not a positive number; it is left out");
        return;
    }
    if (BrickCount(Width, Height, BrickWidth, BrickHeight) > kMaxBricks) {
        Log::Info(wall + " needs more than " + std::to_string(kMaxBricks) +
                  " bricks; it is left out");
        return;
    }
    for (const Brick& brick :
         Layout(transform()->position(), Width, Height, BrickWidth, BrickHeight)) {
        BuildBrick(brick);
    }
}

void BricksMaker::BuildBrick(const Brick& brick) {
    GameObject* cube = GameObject::Create("Brick");
    cube->AddComponent<MeshRenderer>()->color = BricksMat;
    auto* box = cube->AddComponent<BoxCollider>();
    box->SetMaterial(BrickPhysics);
    cube->transform()->SetPosition(brick.centre);
    cube->transform()->SetLocalScale(brick.size);
    cube->transform()->SetParent(transform(), true);
    auto* body = cube->AddComponent<Rigidbody>();
    body->SetMass(kBrickMass);
    cube->SetTag(kBrickTag);
    // Gravity off also marks the wall as standing: PushBrick calls Destroy only for a brick that
    // does not fall yet.
    body->SetUseGravity(false);
}

void BricksMaker::Destroy() {
    if (Destroyed) return;
    Destroyed = true;
    for (int i = 0; i < transform()->childCount(); ++i) {
        // Children without a body are passed over.
        if (auto* body = transform()->GetChild(i)->gameObject()->GetComponent<Rigidbody>()) {
            body->SetUseGravity(true);
        }
    }
}

}  // namespace Tavoro::BalapKarung
