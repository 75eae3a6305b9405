#pragma once
// Draws a mesh with the renderer's materials. Built-in meshes (unit size, centred): "box",
// "sphere", "capsule", "cylinder", "plane" (10 x 10, facing +y), "quad" (1 x 1, facing -z),
// "facecap" (the -z side of the sphere, its texture laid flat as from the front, for a face);
// "models/NAME.glb#PART" is a mesh of a model file (model.h), drawn in the object's frame.
//
// Materials go by slot: slot k draws the model mesh's k-th submesh (a built-in mesh is one piece,
// drawn once per material, later slots over earlier ones). A model mesh's slot without a
// material of the renderer's draws with the model's own material of that slot. `submeshes`
// picks some submeshes of a model mesh instead, material k drawing submesh submeshes[k]: so that
// one part (a device's screen, a latch that goes away) has a renderer, or an object, of its own.

#include "platform/render/renderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class ModelMesh;
struct Bounds;

/// The model mesh a mesh name gives, looked up again only when the name changes.
class ModelMeshSlot {
public:
    /// Null for a built-in mesh and for a name that gives no model mesh; such a name is reported
    /// once, with `owner`'s path.
    const ModelMesh* Get(const std::string& name, const Component& owner);

private:
    std::string name_;
    const ModelMesh* mesh_ = nullptr;
    bool looked_ = false;
};

class MeshRenderer : public Renderer {
    KRIMBLE_COMPONENT(MeshRenderer)
public:
    std::string mesh = "box";
    /// The submeshes of a model mesh to draw, in material order; empty: all of them.
    std::vector<int> submeshes;
    bool castShadows = true;
    bool receiveShadows = true;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;
    /// A mesh name that is neither built in nor a model mesh of a readable file.
    void CheckContract(ContractReport& report) const override;
    static bool IsBuiltinMesh(std::string_view name);

    /// The model mesh `mesh` names; null for a built-in mesh (or a name that gives none).
    const ModelMesh* modelMesh() { return slot_.Get(mesh, *this); }

private:
    ModelMeshSlot slot_;
};

/// The problem with a mesh name, or empty: built-in names and readable model meshes are fine.
std::string MeshNameProblem(std::string_view name);

}  // namespace krimble
