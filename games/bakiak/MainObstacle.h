#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/render/MaterialPropertyBlock.h"

class SkinnedMeshRenderer;
class Transform;

namespace Tavoro::Bakiak {

// A counter obstacle: a soft block with a number on it. While the line pushes it the number
// runs down, the block squashes and changes colour, and the line loses a person every third of
// a second (the push itself is the line's), until the number reaches zero.
class MainObstacle : public Component {
public:
    // The block's colour by remaining count: counts of 3 and below take the start colour,
    // a count of 10 the end colour.
    Gradient DamageColor;
    int MaxDamage = 5;
    // Local height of the count label: x at count 0, y at full count.
    Vector2 TextHeightMinMax;
    Ref<Transform> TextUI;
    float DamageCount = 1.0f;

    void Awake() override;
    // The count label shows the remaining count, truncated toward zero.
    void UpdateCount();
    // The number the label shows now: the people the block still takes.
    int ShownCount() const { return Shown; }
    // Squash, label height and colour follow the remaining count.
    void UpdateVisual();

private:
    Ref<SkinnedMeshRenderer> Skin;
    MaterialPropertyBlock b;
    int Shown = 0;
};

}  // namespace Tavoro::Bakiak
