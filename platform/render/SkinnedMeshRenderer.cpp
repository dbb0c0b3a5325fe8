/*
 * Works out where a part of the mesh rides, how large it is and what colour it shows, from the
 * bones, the blend shape weights and the property block. Weights sit in a list parallel to the
 * shapes, so the two are replaced together. Shape indices are checked and tolerated, whereas a
 * part index outside parts throws from at().
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace {

constexpr float kFullWeight = 100.0f;

Vector3 BlendScale(const Vector3& fullWeightScale, float weight) {
    // A full scale of 1.5 gives 1.25 at weight 50 and 1.75 at weight 150, as weights are not
    // clamped.
    return Vector3::LerpUnclamped(Vector3::one(), fullWeightScale, weight / kFullWeight);
}

}  // namespace

void SkinnedMeshRenderer::SetBlendShapes(std::vector<BlendShape> shapes) {
    blendShapes_ = std::move(shapes);
    weights_.assign(blendShapes_.size(), 0.0f);
}

bool SkinnedMeshRenderer::HasBlendShape(int index) const {
    return index >= 0 && index < blendShapeCount();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!HasBlendShape(index)) {
        Log::Info("SkinnedMeshRenderer on '" + gameObject()->name() + "' has no blend shape " +
                  std::to_string(index) + " (it has " + std::to_string(blendShapeCount()) + ")");
        return;
    }
    weights_[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return HasBlendShape(index) ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

Transform* SkinnedMeshRenderer::PartBone(int partIndex) const {
    const int boneIndex = parts.at(static_cast<std::size_t>(partIndex)).boneIndex;
    if (boneIndex >= 0 && boneIndex < static_cast<int>(bones.size())) {
        if (Transform* bone = bones[static_cast<std::size_t>(boneIndex)].Get()) return bone;
    }
    if (Transform* root = rootBone.Get()) return root;
    return transform();
}

Vector3 SkinnedMeshRenderer::PartScale(int partIndex) const {
    Vector3 scale = parts.at(static_cast<std::size_t>(partIndex)).localScale;
    for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
        // Shapes multiply: two at factor 1.25 give 1.5625, and weight 0 contributes a factor of
        // one.
        scale = Vector3::Scale(scale, BlendScale(blendShapes_[i].fullWeightScale, weights_[i]));
    }
    return scale;
}

Color SkinnedMeshRenderer::PartColor(int partIndex) const {
    return ResolveColor(parts.at(static_cast<std::size_t>(partIndex)).color);
}
