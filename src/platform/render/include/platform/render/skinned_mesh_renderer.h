#pragma once
// A mesh deformed by bones and blend shapes (faces, bodies).

#include "platform/render/renderer.h"

#include <string>
#include <vector>

namespace krimble {

class Transform;

class SkinnedMeshRenderer : public Renderer {
    KRIMBLE_COMPONENT(SkinnedMeshRenderer)
public:
    std::string mesh = "capsule";
    Transform* rootBone = nullptr;
    std::vector<Transform*> bones;
    /// Weights 0..100 by blend shape index.
    std::vector<float> blendShapeWeights;

    void Describe(Reflect& r) override;
    /// Grows the weight list as needed; a negative index is ignored with an error line.
    void SetBlendShapeWeight(int index, float weight);
    /// 0 for an index never set.
    float GetBlendShapeWeight(int index) const;
};

}  // namespace krimble
