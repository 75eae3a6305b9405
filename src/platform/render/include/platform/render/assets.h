#pragma once
// Named assets for the whole process: textures, materials, sprites and render textures. The
// registry owns them; they live until Clear() (assets are files, so a relaunch keeps them).
//
// Lookups by name fall back to files under the asset root:
//   textures:  <root>/textures/<name>.png
//   materials: <root>/materials/<name>.json  ({"shader": ..., "color": ..., "mainTexture": ...})
//   sprites:   the whole texture of the same name, with the 9-slice insets the sprite manifest
//              (<root>/textures/ui/kit.json) gives that name: any list of the manifest's top
//              object holds entries {"sprite": NAME, "slice": {"left": L, "top": T, "right": R,
//              "bottom": B}} in pixels from each edge of the file (top is its first row). A bad
//              entry is one error line and leaves its sprite unsliced.
//   models:    <root>/models/<name>.glb, named "models/<name>.glb"; a model's materials and
//              embedded textures are "models/<name>.glb#<slot>" (see model.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace krimble {

class Material;
class Model;
class ModelMesh;
class RenderTexture;
class Sprite;
class Texture2D;

class Assets {
public:
    /// The process's assets root (AssetsRoot() of platform/core/files.h).
    static std::string Root();
    static void SetRoot(std::string root);

    /// The named asset, loaded from its file on first use; null with one error line per missing
    /// name. A map lookup once loaded.
    static krimble::Texture2D* Texture(std::string_view name);
    static krimble::Material* Material(std::string_view name);
    static krimble::Sprite* Sprite(std::string_view name);
    static krimble::RenderTexture* RenderTexture(std::string_view name);
    /// The model file "models/NAME.glb", loaded on first use; null with one error line per file
    /// that cannot be read (the file and what is wrong with it).
    static const krimble::Model* Model(std::string_view file);
    /// The model mesh that "models/NAME.glb#PART" names; null with `problem` set (nothing logged
    /// beyond the model's own error line). Its vertices wait for LoadGeometry.
    static const ModelMesh* FindModelMesh(std::string_view name, std::string& problem);
    /// Fills in the vertices and indices of every mesh of `model` (the file is read again);
    /// false with one error line when it cannot be. Cheap when they are there already.
    static bool LoadGeometry(const krimble::Model& model);
    /// Lets a mesh's vertices and indices go (LoadGeometry brings them back).
    static void ReleaseGeometry(const ModelMesh& mesh);

    /// The same lookups without the error line (for callers that report misses themselves).
    template <class T>
    static T* Find(std::string_view name);

    /// Registers an asset under its name, replacing one of that name (pointers to the replaced
    /// asset dangle, so do this while loading, not during play).
    static krimble::Texture2D* Add(std::unique_ptr<krimble::Texture2D> texture);
    static krimble::Material* Add(std::unique_ptr<krimble::Material> material);
    static krimble::Sprite* Add(std::unique_ptr<krimble::Sprite> sprite);
    static krimble::RenderTexture* Add(std::unique_ptr<krimble::RenderTexture> texture);

    /// Where sprites loaded from files take their 9-slice insets from, under the root.
    static constexpr std::string_view kSpriteManifest = "textures/ui/kit.json";

    /// Frees every asset (tests).
    static void Clear();
    /// Changes at every Clear: holders of copies made from assets (GL buffers) drop them.
    static std::uint64_t generation();
};

template <>
Texture2D* Assets::Find<Texture2D>(std::string_view name);
template <>
Material* Assets::Find<Material>(std::string_view name);
template <>
Sprite* Assets::Find<Sprite>(std::string_view name);
template <>
RenderTexture* Assets::Find<RenderTexture>(std::string_view name);

}  // namespace krimble
