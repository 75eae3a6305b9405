#pragma once
// A 3D model read from a glTF 2.0 binary file (`models/NAME.glb` under the assets root): a mesh
// for every node that carries one (a submesh per material slot, in slot order), the file's
// materials and its skins. The files are written in the game's own axes (y up, left-handed,
// outward winding as in the built-in meshes), so nothing is converted but texture v, which is
// turned to run up as the engine's textures do.
//
// A scene names a model mesh as "models/NAME.glb#PART": PART is a node's path from the file's
// root ("Phone1/Keys/Key0") or a node name that is unique in the file ("Key0"); without "#PART"
// the file must hold exactly one mesh. A model material is "models/NAME.glb#SLOT" (the glTF
// material's name). See Assets for how both are looked up.

#include "platform/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class Material;
class Model;
class Texture2D;

struct ModelVertex {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    /// v runs up (0 at the image's bottom row).
    Vector2 uv{0};
    /// Up to four joints of the mesh's skin and their weights (summing to 1); weights are all 0
    /// on a mesh without a skin.
    std::uint8_t joints[4] = {0, 0, 0, 0};
    Vector4 weights{0};
};

/// An axis-aligned box.
struct Bounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

/// The eight corners of `box` carried by `m`, boxed again (a box that holds the carried box).
Bounds TransformBounds(const Bounds& box, const Matrix4& m);

/// The triangles of one material slot: a range of the mesh's index list.
struct ModelSubmesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// The joints a skinned mesh bends with, by name, with their bind pose.
struct ModelSkin {
    std::vector<std::string> joints;
    /// Per joint: the inverse of its transform in the model's frame when the mesh was bound.
    std::vector<Matrix4> inverseBind;
    /// Per joint: its node's transform in the model's frame as the file places it.
    std::vector<Matrix4> nodeGlobal;
};

class ModelMesh {
public:
    /// The node's name and its path of names from the file's root.
    std::string node;
    std::string path;
    /// Skinned meshes are in the model's frame; others in their node's own frame. Empty until
    /// Assets::LoadGeometry: a model is first read for what it is (its parts, materials, skins
    /// and bounds), and its vertices are held only while something needs them (a drawing
    /// backend uploads them and lets them go).
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ModelSubmesh> submeshes;
    /// The model's materials of the submeshes, in slot order (null where the file names none).
    std::vector<Material*> materials;
    /// The box of the vertices as stored.
    Bounds bounds;
    /// Null for a rigid mesh.
    const ModelSkin* skin = nullptr;
    const Model* model = nullptr;
};

class Model {
public:
    /// "models/NAME.glb".
    std::string name;
    std::vector<std::unique_ptr<ModelMesh>> meshes;
    std::vector<std::unique_ptr<ModelSkin>> skins;

    /// The mesh that `part` names (see the header comment); null with `problem` set.
    const ModelMesh* FindMesh(std::string_view part, std::string& problem) const;
};

/// A model mesh or material name split at its '#': "models/a.glb#Body" → "models/a.glb",
/// "Body". False for names that are not of a .glb file.
bool SplitModelName(std::string_view name, std::string_view& file, std::string_view& part);

/// What a decoded file brings besides its meshes: its materials and their textures, to be owned
/// by the asset registry under their names ("models/a.glb#Skin", "models/a.glb#canvas").
struct DecodedModel {
    std::unique_ptr<Model> model;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Texture2D>> textures;
};

/// The largest model file that is read.
inline constexpr std::size_t kMaxModelFileBytes = std::size_t{32} << 20;

/// Decodes the bytes of a .glb named `name`; false with a one-line `problem` ("not a glTF binary
/// file", "accessor 3 reads past its buffer") when they are not a model the engine can draw.
/// Every part is checked whole either way; the vertices and indices are kept only with
/// `keepGeometry`. Never reads another file: a model that points at external buffers or images
/// is refused.
bool DecodeModel(const std::string& bytes, const std::string& name, DecodedModel& out, std::string& problem,
                 bool keepGeometry = true);

}  // namespace krimble
