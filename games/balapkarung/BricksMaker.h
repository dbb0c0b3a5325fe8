#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsMaterial.h"

namespace Tavoro::BalapKarung {

// A brick wall a racer bursts through. Its position is the middle of the wall's bottom edge;
// on creation it fills Width x Height (along world X and Y, 0.5 deep) with light bricks that
// float in place, and the first push on one of them releases the wall: every brick falls.
class BricksMaker : public Component {
public:
    // Every brick is tagged so, and its body weighs this much.
    static constexpr const char* kBrickTag = "Box";
    static constexpr float kBrickMass = 0.1f;
    static constexpr float kDepth = 0.5f;
    // No wall is built of more bricks than this: a nominal brick far smaller than its wall is
    // a mistake in the level, not a wall of dust.
    static constexpr int kMaxBricks = 400;

    // One brick of the layout: its centre in the world and its size.
    struct Brick {
        Vector3 centre;
        Vector3 size;
    };

    float Width = 1.0f;
    float Height = 1.0f;
    float BrickWidth = 1.0f;
    float BrickHeight = 1.0f;
    Color BricksMat = Color(0.72f, 0.33f, 0.22f);
    PhysicsMaterial BrickPhysics;
    bool Destroyed = false;

    void Awake() override;

    // Releases the wall; only the first call has an effect.
    void Destroy();

    // The bricks the wall at anchor is made of, bottom row first, each row left to right. The
    // nominal sizes only count the rows and columns; the bricks then fill the wall exactly.
    // Sizes that are not positive and finite, or that would need more than kMaxBricks bricks,
    // give no bricks.
    static std::vector<Brick> Layout(const Vector3& anchor, float width, float height,
                                     float brickWidth, float brickHeight);

    // Rows times columns, before any cap.
    static double BrickCount(float width, float height, float brickWidth, float brickHeight);

private:
    void BuildBrick(const Brick& brick);
};

}  // namespace Tavoro::BalapKarung
