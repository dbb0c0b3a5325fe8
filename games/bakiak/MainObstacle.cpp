/*
 * Turns a block's remaining count into its number, label height, squash and colour. Awake fills
 * the count and draws it once; after that, a change to DamageCount shows only when UpdateCount and
 * UpdateVisual are called.
 */
#include "games/bakiak/MainObstacle.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Text.h"

namespace Tavoro::Bakiak {

namespace {

// Counts up to this many all wear the gradient's start colour.
constexpr float kPlainCount = 3.0f;
// Counts this far above the plain ones reach the gradient's end colour.
constexpr float kColorSpan = 7.0f;

}  // namespace

void MainObstacle::Awake() {
    b = MaterialPropertyBlock();
    Skin = GetComponentInChildren<SkinnedMeshRenderer>();
    DamageCount = static_cast<float>(MaxDamage);
    UpdateCount();
    UpdateVisual();
}

void MainObstacle::UpdateCount() {
    Shown = static_cast<int>(DamageCount);
    Text* label = GetComponentInChildren<Text>();
    if (!label) return;
    label->SetText(std::to_string(Shown));
}

void MainObstacle::UpdateVisual() {
    // The used share runs from 0 at full count to 1 at none: with 2 of 5 left it is 0.6, a squash
    // weight of 60. A maximum of zero or less counts as used up, which avoids dividing by zero.
    const float used = MaxDamage > 0 ? 1.0f - DamageCount / static_cast<float>(MaxDamage) : 1.0f;
    if (TextUI) {
        Vector3 local = TextUI->localPosition();
        local.y = Mathf::Lerp(TextHeightMinMax.y, TextHeightMinMax.x, used);
        TextUI->SetLocalPosition(local);
    }
    if (!Skin) return;
    Skin->SetBlendShapeWeight(0, used * 100.0f);
    Skin->GetPropertyBlock(b);
    // A count of 5 gives 2/7, about 0.29 along the gradient.
    const float shade = std::max(DamageCount - kPlainCount, 0.0f) / kColorSpan;
    b.SetColor(Renderer::kColorProperty, DamageColor.Evaluate(shade));
    Skin->SetPropertyBlock(b);
}

}  // namespace Tavoro::Bakiak
