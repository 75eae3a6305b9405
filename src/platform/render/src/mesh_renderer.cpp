/*
 * Resolves a renderer's mesh name, either a built-in shape or a part of a model file, and checks
 * the name and the chosen submeshes. The lookups go through Assets, so a check may load a model.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/assets.h"
#include "platform/render/model.h"
#include "platform/render/render_scene.h"

#include <algorithm>
#include <array>

namespace krimble {

// Remembers the answer for one name, failures included, so a bad name is looked up and logged once
// rather than at each call. looked_ tells a fresh slot from one that has already looked up an
// empty name.
const ModelMesh* ModelMeshSlot::Get(const std::string& name, const Component& owner) {
    if (looked_ && name == name_) return mesh_;
    looked_ = true;
    name_ = name;
    mesh_ = nullptr;
    if (MeshRenderer::IsBuiltinMesh(name)) return nullptr;
    std::string problem;
    mesh_ = Assets::FindModelMesh(name, problem);
    if (!mesh_) Log::Error("{} on {}: mesh {}", owner.TypeName(), owner.gameObject()->Path(), problem);
    return mesh_;
}

void MeshRenderer::Describe(Reflect& r) {
    Renderer::Describe(r);
    r.Field("mesh", mesh);
    r.Field("submeshes", submeshes);
    r.Field("castShadows", castShadows);
    r.Field("receiveShadows", receiveShadows);
}

void MeshRenderer::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void MeshRenderer::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

void MeshRenderer::CheckContract(ContractReport& report) const {
    if (std::string problem = MeshNameProblem(mesh); !problem.empty()) {
        report.Problem(*this, "mesh", std::move(problem));
        return;
    }
    if (submeshes.empty()) return;
    std::string problem;
    const ModelMesh* m = IsBuiltinMesh(mesh) ? nullptr : Assets::FindModelMesh(mesh, problem);
    // A built-in shape counts as one submesh, so for "box" the only valid index is 0.
    const std::size_t count = m ? m->submeshes.size() : 1;
    for (int k : submeshes)
        if (k < 0 || static_cast<std::size_t>(k) >= count)
            report.Problem(*this, "submeshes", "no submesh " + std::to_string(k) + " (the mesh has " + std::to_string(count) + ")");
}

bool MeshRenderer::IsBuiltinMesh(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kBuiltin{"box",   "sphere", "capsule", "cylinder",
                                                              "plane", "quad",   "facecap"};
    return std::find(kBuiltin.begin(), kBuiltin.end(), name) != kBuiltin.end();
}

std::string MeshNameProblem(std::string_view name) {
    if (MeshRenderer::IsBuiltinMesh(name)) return {};
    std::string problem;
    std::string_view file, part;
    if (!SplitModelName(name, file, part))
        return "'" + std::string(name) + "' is neither a built-in mesh nor a model (models/NAME.glb#PART)";
    // Called only for its problem text, which stays empty when the mesh is found.
    Assets::FindModelMesh(name, problem);
    return problem;
}

}  // namespace krimble
