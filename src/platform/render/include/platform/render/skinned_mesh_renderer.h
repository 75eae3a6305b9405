#pragma once
// A mesh deformed by bones and blend shapes (faces, bodies).
//
// With a skinned model mesh ("models/NAME.glb#PART", model.h), each joint of the mesh's skin
// follows the bone of the same object name: the first of `bones` so named, or, when `bones` is
// empty, the first object so named under `rootBone`. A joint without a bone keeps the pose the
// file gives it, so a model with no bones at all shows its bind pose.

#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"

#include <cstdint>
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
    void OnEnable() override;
    void OnDisable() override;
    /// The mesh name, and that every joint of a skinned model mesh finds its bone.
    void CheckContract(ContractReport& report) const override;
    /// Grows the weight list as needed; a negative index is ignored with an error line.
    void SetBlendShapeWeight(int index, float weight);
    /// 0 for an index never set.
    float GetBlendShapeWeight(int index) const;

    /// The model mesh `mesh` names; null for a built-in mesh (or a name that gives none).
    const ModelMesh* modelMesh() { return slot_.Get(mesh, *this); }

    /// Poses the mesh from its bones as they are now. O(joints); a mesh whose object and bones
    /// have not moved since it was last posed keeps its pose. The accessors below call it, so
    /// the pose is made when something reads it (drawing does; a headless run never needs to).
    void UpdatePalette();
    /// Per joint of the skin, the matrix that carries a vertex from the bind pose to its place
    /// in this object's frame; empty without a skinned model mesh.
    const std::vector<Matrix4>& palette() {
        UpdatePalette();
        return palette_;
    }
    /// A world box that holds the posed mesh.
    const Bounds& worldBounds() {
        UpdatePalette();
        return worldBounds_;
    }
    /// The bone each joint follows (null: none).
    const std::vector<Transform*>& jointBones() {
        UpdatePalette();
        return jointBones_;
    }

private:
    void MatchBones(const ModelSkin& skin);

    ModelMeshSlot slot_;
    const ModelMesh* posed_ = nullptr;
    std::vector<Transform*> bonesMatched_;
    Transform* rootMatched_ = nullptr;
    std::vector<Transform*> jointBones_;
    std::vector<Matrix4> palette_;
    Bounds worldBounds_;
    // The world versions of the object and of each joint's bone (0 for none) the pose was made
    // from; empty when it must be made again.
    std::vector<std::uint64_t> posedVersions_;
};

}  // namespace krimble
