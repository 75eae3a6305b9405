/*
 * Poses a skinned mesh from the transforms of its bones. Skin joints are matched to transforms by
 * name, and UpdatePalette turns the matched bones into one matrix per joint plus world bounds.
 * Both the matching and the pose are cached, and are redone only when the mesh, the bone settings
 * or a recorded world version changes. The contract check uses the same name lookup, so it reports
 * the joints that matching would leave without a bone.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/assets.h"
#include "platform/render/render_scene.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace krimble {
namespace {

// Depth-first search that includes the start itself; with duplicate names, the first in child
// order wins.
Transform* FindUnder(Transform* t, const std::string& name) {
    if (!t) return nullptr;
    if (t->gameObject->name == name) return t;
    for (Transform* c : t->children())
        if (Transform* found = FindUnder(c, name)) return found;
    return nullptr;
}

// The hierarchy under root is searched only when the bone list is empty. A list with entries, even
// null ones, is final, and a name missing from it gives null.
Transform* BoneNamed(const std::vector<Transform*>& bones, Transform* root, const std::string& name) {
    for (Transform* b : bones)
        if (b && b->gameObject->name == name) return b;
    return bones.empty() ? FindUnder(root, name) : nullptr;
}

}  // namespace

void SkinnedMeshRenderer::Describe(Reflect& r) {
    Renderer::Describe(r);
    r.Field("mesh", mesh);
    r.Field("rootBone", rootBone);
    r.Field("bones", bones);
    r.Field("blendShapeWeights", blendShapeWeights);
}

void SkinnedMeshRenderer::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void SkinnedMeshRenderer::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

void SkinnedMeshRenderer::CheckContract(ContractReport& report) const {
    if (std::string problem = MeshNameProblem(mesh); !problem.empty()) {
        report.Problem(*this, "mesh", std::move(problem));
        return;
    }
    if (MeshRenderer::IsBuiltinMesh(mesh)) return;
    std::string problem;
    const ModelMesh* m = Assets::FindModelMesh(mesh, problem);
    if (!m || !m->skin || (bones.empty() && !rootBone)) return;
    for (const std::string& joint : m->skin->joints)
        if (!BoneNamed(bones, rootBone, joint))
            report.Problem(*this, bones.empty() ? "rootBone" : "bones", "no bone named '" + joint + "' for " + m->model->name);
}

void SkinnedMeshRenderer::MatchBones(const ModelSkin& skin) {
    jointBones_.assign(skin.joints.size(), nullptr);
    for (std::size_t j = 0; j < skin.joints.size(); ++j) jointBones_[j] = BoneNamed(bones, rootBone, skin.joints[j]);
    // Remember the inputs of this match, so that UpdatePalette can tell when they differ.
    bonesMatched_ = bones;
    rootMatched_ = rootBone;
}

void SkinnedMeshRenderer::UpdatePalette() {
    const ModelMesh* m = modelMesh();
    if (!m || !m->skin) {
        palette_.clear();
        posedVersions_.clear();
        // Recording the unskinned or null mesh makes a later skinned one differ from posed_, which
        // forces a new match.
        posed_ = m;
        if (m) worldBounds_ = TransformBounds(m->bounds, transform()->localToWorldMatrix());
        return;
    }
    const ModelSkin& skin = *m->skin;
    // Must be compared before posed_ is overwritten below.
    const bool rematch = m != posed_ || bones != bonesMatched_ || rootBone != rootMatched_;
    if (rematch) MatchBones(skin);
    posed_ = m;
    // The pose is a function of the object's and the bones' world matrices alone.
    bool same = !rematch && posedVersions_.size() == jointBones_.size() + 1;
    posedVersions_.resize(jointBones_.size() + 1);
    const auto note = [&](std::size_t i, std::uint64_t v) {
        // The new version is stored even after a mismatch was found, so one pass brings the whole
        // list up to date.
        same = same && posedVersions_[i] == v;
        posedVersions_[i] = v;
    };
    // Entry 0 is this object and entry j + 1 is joint j, so two joints need three entries. A joint
    // without a bone counts as 0.
    note(0, transform()->worldVersion());
    for (std::size_t j = 0; j < jointBones_.size(); ++j) note(j + 1, jointBones_[j] ? jointBones_[j]->worldVersion() : 0);
    if (same) return;
    const Matrix4 toWorld = transform()->localToWorldMatrix();
    const Matrix4 toLocal = glm::inverse(toWorld);
    palette_.resize(skin.joints.size());
    // The posed mesh lies within the union of its bind box carried by each joint's matrix: a
    // vertex is a weighted mean of its joints' carried points.
    bool first = true;
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const Transform* bone = jointBones_[j];
        // Joint poses are relative to this object. A joint without a bone takes the pose stored in
        // the skin and so moves rigidly with the object.
        const Matrix4 jointPose = bone ? toLocal * bone->localToWorldMatrix() : skin.nodeGlobal[j];
        // The inverse bind matrix applies first, taking a vertex into the joint's space; the
        // joint's current pose then carries it back out.
        palette_[j] = jointPose * skin.inverseBind[j];
        const Bounds b = TransformBounds(m->bounds, toWorld * palette_[j]);
        if (first) worldBounds_ = b;
        else worldBounds_ = {glm::min(worldBounds_.min, b.min), glm::max(worldBounds_.max, b.max)};
        first = false;
    }
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        Log::Error("SkinnedMeshRenderer on {}: blend shape index {} is negative", gameObject()->Path(), index);
        return;
    }
    // Grows the list on demand with zeros: setting index 3 on an empty list gives four weights,
    // the first three 0.
    if (static_cast<std::size_t>(index) >= blendShapeWeights.size()) blendShapeWeights.resize(static_cast<std::size_t>(index) + 1, 0.f);
    blendShapeWeights[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < blendShapeWeights.size()
               ? blendShapeWeights[static_cast<std::size_t>(index)]
               : 0.f;
}

}  // namespace krimble
