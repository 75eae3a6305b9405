#include "platform/render/assets.h"

#include "platform/core/bounded_json.h"
#include "platform/core/codec.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/render/material.h"
#include "platform/render/model.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "sprite_manifest.h"

#include <map>
#include <optional>
#include <set>

namespace krimble {
namespace {

template <class T>
using Table = std::map<std::string, std::unique_ptr<T>, std::less<>>;

struct Registry {
    Table<Texture2D> textures;
    Table<Material> materials;
    Table<Sprite> sprites;
    Table<RenderTexture> renderTextures;
    std::map<std::string, std::unique_ptr<Model>, std::less<>> models;
    // Model files that could not be read, with what was wrong: asked for and reported once.
    std::map<std::string, std::string, std::less<>> badModels;
    // Names already looked for on disk and not found: the file system is asked once per name.
    std::set<std::string, std::less<>> missing;
    std::set<std::string, std::less<>> reported;
    // The sprite manifest of the current root, read on the first sprite made from a file.
    std::optional<SpriteManifest> manifest;
    std::uint64_t generation = 1;
};

Registry& R() {
    static Registry r;
    return r;
}

template <class T>
T* Lookup(Table<T>& t, std::string_view name) {
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

template <class T>
T* Put(Table<T>& t, std::unique_ptr<T> a) {
    if (!a) return nullptr;
    T* raw = a.get();
    t[a->name] = std::move(a);
    R().missing.clear();
    return raw;
}

std::string Key(std::string_view kind, std::string_view name) { return std::string(kind) + ":" + std::string(name); }

bool KnownMissing(std::string_view kind, std::string_view name) { return R().missing.count(Key(kind, name)) > 0; }

// Material files name no objects; asset fields fall back to the registry.
class FileContext : public ReflectContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

// Material files are a few lines of JSON.
constexpr std::size_t kMaxMaterialBytes = std::size_t{1} << 20;

std::unique_ptr<Material> ParseMaterialFile(const std::string& text, const std::string& path, std::string_view name) {
    // A material is one flat record: a few levels and values are all it needs.
    constexpr int kMaxNesting = 16;
    constexpr std::size_t kMaxValues = 10000;
    std::size_t valuesLeft = kMaxValues;
    Json j;
    const BoundedJson parsed = ParseBoundedJson(text, j, kMaxNesting, valuesLeft, kMaxValues);
    if (!parsed.ok()) {
        Log::Error("material {}: {}", path, parsed.problem);
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error("material {}: not a JSON object", path);
        return nullptr;
    }
    auto m = std::make_unique<Material>(std::string(name));
    Reflect r;
    m->Describe(r);
    FileContext ctx;
    codec_detail::WriteRecord(r, j, ctx);
    for (const auto& p : ctx.problems) Log::Error("material {}: {}: {}", path, p.field, p.message);
    return m;
}

// The bytes of an asset's file; a missing file is no error here (the lookup reports the name).
std::optional<std::string> ReadAssetFile(std::string_view kind, const std::string& path, std::size_t maxBytes) {
    FileRead file = ReadFile(path, maxBytes);
    if (file.ok()) return std::move(file.bytes);
    if (file.problem != FileProblem::NOT_FOUND) Log::Error("{} {}", kind, file.error());
    return std::nullopt;
}

// The file of a named asset under its folder of the assets root; empty, with one error line per
// name, when the name would lead outside that folder: the scene names assets, and a material
// named "../../.local/share/krimble/settings" would have the settings read, and their keys
// printed as the material's problems.
std::string AssetFile(std::string_view kind, std::string_view folder, std::string_view name, std::string_view ext) {
    const std::string base = Assets::Root() + "/" + std::string(folder);
    const std::string path = base + "/" + std::string(name) + std::string(ext);
    if (IsConfinedName(name) && IsInsideFolder(base, path)) return path;
    if (R().reported.insert(Key(kind, name)).second)
        Log::Error("{} '{}': the name leads outside the assets folder; refused", kind, name);
    R().missing.insert(Key(kind, name));
    return {};
}

// A model's file from its name "models/NAME.glb", kept inside the models folder as every asset's
// file is ("models/../../x.glb" would read a file from anywhere); empty when it would leave it.
std::string ModelFile(std::string_view file) {
    constexpr std::string_view kFolder = "models/";
    if (file.substr(0, kFolder.size()) != kFolder) return {};
    const std::string_view name = file.substr(kFolder.size());
    const std::string base = Assets::Root() + "/models";
    const std::string path = base + "/" + std::string(name);
    return IsConfinedName(name) && IsInsideFolder(base, path) ? path : std::string();
}

void ReportMissing(std::string_view kind, std::string_view name) {
    if (R().reported.insert(Key(kind, name)).second)
        Log::Error("no {} named '{}' (asset root '{}')", kind, name, Assets::Root());
}

// A manifest is a list of pictures with a line or two each.
constexpr std::size_t kMaxManifestBytes = std::size_t{4} << 20;

const SpriteManifest& Manifest() {
    Registry& r = R();
    if (r.manifest) return *r.manifest;
    const std::string path = Assets::Root() + "/" + std::string(Assets::kSpriteManifest);
    if (const auto text = ReadAssetFile("sprite manifest", path, kMaxManifestBytes)) r.manifest = ParseSpriteManifest(*text, path);
    else r.manifest.emplace();
    for (const std::string& p : r.manifest->problems) Log::Error("{}", p);
    return *r.manifest;
}

// The manifest's insets for a sprite made from a whole texture; insets that do not fit the
// picture are one error line and leave it unsliced.
void ApplySlice(krimble::Sprite& s, const Texture2D& tex) {
    const SpriteManifest& m = Manifest();
    const auto it = m.slices.find(s.name);
    if (it == m.slices.end()) return;
    if (!SpriteBorderFor(it->second, tex.width(), tex.height(), s.border))
        Log::Error("sprite manifest: the slice of '{}' is wider or taller than its {} x {} picture; drawn unsliced", s.name,
                   tex.width(), tex.height());
}

}  // namespace

std::string Assets::Root() { return AssetsRoot(); }

void Assets::SetRoot(std::string root) {
    SetAssetsRoot(std::move(root));
    R().missing.clear();
    R().manifest.reset();
}

template <>
Texture2D* Assets::Find<Texture2D>(std::string_view name) {
    if (Texture2D* t = Lookup(R().textures, name)) return t;
    if (name.empty() || KnownMissing("texture", name)) return nullptr;
    const std::string path = AssetFile("texture", "textures", name, ".png");
    if (path.empty()) return nullptr;
    if (const auto bytes = ReadAssetFile("texture", path, Texture2D::kMaxFileBytes)) {
        if (auto tex = Texture2D::Decode(*bytes, path)) {
            tex->name = std::string(name);
            return Put(R().textures, std::move(tex));
        }
    }
    R().missing.insert(Key("texture", name));
    return nullptr;
}

template <>
Material* Assets::Find<Material>(std::string_view name) {
    if (krimble::Material* m = Lookup(R().materials, name)) return m;
    if (name.empty() || KnownMissing("material", name)) return nullptr;
    std::string_view file, part;
    if (SplitModelName(name, file, part)) {
        // A model's materials are registered when the model loads.
        if (Model(file))
            if (krimble::Material* m = Lookup(R().materials, name)) return m;
        R().missing.insert(Key("material", name));
        return nullptr;
    }
    const std::string path = AssetFile("material", "materials", name, ".json");
    if (path.empty()) return nullptr;
    if (const auto text = ReadAssetFile("material", path, kMaxMaterialBytes))
        if (auto m = ParseMaterialFile(*text, path, name)) return Put(R().materials, std::move(m));
    R().missing.insert(Key("material", name));
    return nullptr;
}

template <>
Sprite* Assets::Find<Sprite>(std::string_view name) {
    if (krimble::Sprite* s = Lookup(R().sprites, name)) return s;
    Texture2D* tex = Find<Texture2D>(name);
    if (!tex) return nullptr;
    auto s = std::make_unique<krimble::Sprite>(tex);
    s->name = std::string(name);
    ApplySlice(*s, *tex);
    return Put(R().sprites, std::move(s));
}

template <>
RenderTexture* Assets::Find<RenderTexture>(std::string_view name) {
    return Lookup(R().renderTextures, name);
}

const Model* Assets::Model(std::string_view file) {
    Registry& r = R();
    if (auto it = r.models.find(file); it != r.models.end()) return it->second.get();
    if (r.badModels.count(file)) return nullptr;
    std::string problem;
    std::string_view f, part;
    DecodedModel decoded;
    const std::string path = ModelFile(file);
    if (!SplitModelName(file, f, part) || !part.empty() || path.empty()) {
        problem = "not the name of a .glb file in the models folder";
    } else {
        FileRead read = ReadFile(path, kMaxModelFileBytes);
        if (!read.ok()) problem = read.what;
        else DecodeModel(read.bytes, std::string(file), decoded, problem, false);
    }
    if (!problem.empty()) {
        Log::Error("model {}: {}", file, problem);
        r.badModels.emplace(std::string(file), problem);
        return nullptr;
    }
    for (auto& t : decoded.textures) Put(r.textures, std::move(t));
    for (auto& m : decoded.materials) Put(r.materials, std::move(m));
    return r.models.emplace(std::string(file), std::move(decoded.model)).first->second.get();
}

bool Assets::LoadGeometry(const krimble::Model& model) {
    bool whole = true;
    for (const auto& m : model.meshes) whole = whole && !m->vertices.empty();
    if (whole) return true;
    std::string problem;
    DecodedModel decoded;
    FileRead read = ReadFile(ModelFile(model.name), kMaxModelFileBytes);
    if (!read.ok()) problem = read.what;
    else if (DecodeModel(read.bytes, model.name, decoded, problem) && decoded.model->meshes.size() != model.meshes.size())
        problem = "changed since it was first read";
    if (!problem.empty()) {
        if (R().reported.insert(Key("model geometry", model.name)).second) Log::Error("model {}: {}", model.name, problem);
        return false;
    }
    // The registry owns its models; only their geometry comes and goes.
    auto& meshes = const_cast<krimble::Model&>(model).meshes;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        meshes[i]->vertices = std::move(decoded.model->meshes[i]->vertices);
        meshes[i]->indices = std::move(decoded.model->meshes[i]->indices);
    }
    return true;
}

void Assets::ReleaseGeometry(const ModelMesh& mesh) {
    auto& m = const_cast<ModelMesh&>(mesh);
    std::vector<ModelVertex>().swap(m.vertices);
    std::vector<std::uint32_t>().swap(m.indices);
}

const ModelMesh* Assets::FindModelMesh(std::string_view name, std::string& problem) {
    std::string_view file, part;
    if (!SplitModelName(name, file, part)) {
        problem = std::string(name) + ": not a model mesh (models/NAME.glb#PART)";
        return nullptr;
    }
    const krimble::Model* model = Model(file);
    if (!model) {
        auto it = R().badModels.find(file);
        problem = std::string(file) + ": " + (it != R().badModels.end() ? it->second : "cannot be read");
        return nullptr;
    }
    return model->FindMesh(part, problem);
}

Texture2D* Assets::Texture(std::string_view name) {
    Texture2D* t = Find<Texture2D>(name);
    if (!t) ReportMissing("texture", name);
    return t;
}
krimble::Material* Assets::Material(std::string_view name) {
    krimble::Material* m = Find<krimble::Material>(name);
    if (!m) ReportMissing("material", name);
    return m;
}
krimble::Sprite* Assets::Sprite(std::string_view name) {
    krimble::Sprite* s = Find<krimble::Sprite>(name);
    if (!s) ReportMissing("sprite", name);
    return s;
}
krimble::RenderTexture* Assets::RenderTexture(std::string_view name) {
    krimble::RenderTexture* t = Find<krimble::RenderTexture>(name);
    if (!t) ReportMissing("render texture", name);
    return t;
}

Texture2D* Assets::Add(std::unique_ptr<Texture2D> t) { return Put(R().textures, std::move(t)); }
krimble::Material* Assets::Add(std::unique_ptr<krimble::Material> m) { return Put(R().materials, std::move(m)); }
krimble::Sprite* Assets::Add(std::unique_ptr<krimble::Sprite> s) { return Put(R().sprites, std::move(s)); }
krimble::RenderTexture* Assets::Add(std::unique_ptr<krimble::RenderTexture> t) {
    return Put(R().renderTextures, std::move(t));
}

void Assets::Clear() {
    // Sprites and materials point at textures: free them first.
    R().sprites.clear();
    R().materials.clear();
    R().models.clear();
    R().badModels.clear();
    R().textures.clear();
    R().renderTextures.clear();
    R().missing.clear();
    R().reported.clear();
    R().manifest.reset();
    ++R().generation;
}

std::uint64_t Assets::generation() { return R().generation; }

}  // namespace krimble
