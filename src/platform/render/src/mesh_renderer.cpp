#include "platform/render/mesh_renderer.h"

#include "platform/core/component_registry.h"

#include <algorithm>
#include <array>

namespace krimble {

void MeshRenderer::Describe(Reflect& r) {
    Renderer::Describe(r);
    r.Field("mesh", mesh);
    r.Field("castShadows", castShadows);
    r.Field("receiveShadows", receiveShadows);
}

bool MeshRenderer::IsBuiltinMesh(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kBuiltin{"box",   "sphere", "capsule", "cylinder",
                                                              "plane", "quad",   "facecap"};
    return std::find(kBuiltin.begin(), kBuiltin.end(), name) != kBuiltin.end();
}

}  // namespace krimble
