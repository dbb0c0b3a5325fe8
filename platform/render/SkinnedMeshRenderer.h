#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/PrimitiveType.h"
#include "platform/render/Renderer.h"

class Transform;

// A mesh that deforms with a skeleton, described as primitive parts each riding on one bone.
// Dressing a character rebinds an outfit's meshes to the character's own rootBone and bones, so
// the outfit follows that character's animation.
class SkinnedMeshRenderer : public Renderer {
public:
    // One piece of the mesh, placed in its bone's space.
    struct Part {
        // Index into bones; a part whose bone is missing or gone rides on rootBone.
        int boneIndex = 0;
        PrimitiveType primitive = PrimitiveType::Cube;
        Vector3 localPosition = Vector3::zero();
        Quaternion localRotation = Quaternion::identity();
        Vector3 localScale = Vector3::one();
        Color color = Color::white();
    };

    // A named deformation of the whole mesh. At weight 100 every part's scale is multiplied by
    // fullWeightScale; between 0 and 100 the factor blends linearly from one.
    struct BlendShape {
        std::string name;
        Vector3 fullWeightScale = Vector3::one();
    };

    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
    std::vector<Part> parts;

    // Replaces the mesh's blend shapes; every weight starts at 0.
    void SetBlendShapes(std::vector<BlendShape> shapes);
    const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Weights run nominally from 0 to 100; an index the mesh does not have is logged and ignored.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index the mesh does not have.
    float GetBlendShapeWeight(int index) const;

    // The transform the part rides on: its bone, else rootBone, else this object's own
    // transform, so a mesh whose skeleton is gone still stands where its object is.
    Transform* PartBone(int partIndex) const;
    // The part's scale with every blend shape applied.
    Vector3 PartScale(int partIndex) const;
    // The property block's "_Color" if set, otherwise the part's own colour.
    Color PartColor(int partIndex) const;

private:
    bool HasBlendShape(int index) const;

    std::vector<BlendShape> blendShapes_;
    std::vector<float> weights_;  // one per blend shape
};
