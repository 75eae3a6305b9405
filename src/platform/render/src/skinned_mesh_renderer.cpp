#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace krimble {

void SkinnedMeshRenderer::Describe(Reflect& r) {
    Renderer::Describe(r);
    r.Field("mesh", mesh);
    r.Field("rootBone", rootBone);
    r.Field("bones", bones);
    r.Field("blendShapeWeights", blendShapeWeights);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        Log::Error("SkinnedMeshRenderer on {}: blend shape index {} is negative", gameObject()->Path(), index);
        return;
    }
    if (static_cast<std::size_t>(index) >= blendShapeWeights.size()) blendShapeWeights.resize(static_cast<std::size_t>(index) + 1, 0.f);
    blendShapeWeights[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < blendShapeWeights.size()
               ? blendShapeWeights[static_cast<std::size_t>(index)]
               : 0.f;
}

}  // namespace krimble
