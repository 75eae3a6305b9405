// glTF 2.0 binary files through tinygltf, checked before a byte of them is trusted: every
// accessor is read within its buffer, every index within its vertices and every joint within
// its skin, so a damaged or hostile file is refused with one line instead of read out of bounds.

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/model.h"
#include "platform/render/texture_2d.h"

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <cstring>
#include <limits>
#include <map>

namespace krimble {
namespace {

// Far above any model of the game (a person is about 3 000 triangles), low enough that a file
// cannot make us allocate without bound.
constexpr std::size_t kMaxVerticesPerMesh = 1u << 20;
// Room for 1,048,576 triangles. Both limits cover a whole mesh, summed over its primitives, not
// each primitive alone.
constexpr std::size_t kMaxIndicesPerMesh = 3u << 20;
// The drawing backend keeps a skinned draw's palette in uniforms, room for 32 joints.
constexpr std::size_t kMaxJoints = 32;
// Counts the node itself: 64 levels pass and the 65th is refused.
constexpr int kMaxNodeDepth = 64;

// Models are self-contained: whatever the file points at outside itself is refused, so a
// file can never make the game read another one.
bool NoFileExists(const std::string&, void*) { return false; }
std::string NoExpand(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err = "refers to the outside file '" + path + "'";
    return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "models are never written";
    return false;
}

// Keeps an embedded image's encoded bytes: the engine's own decoder reads them.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    // Copied because the bytes belong to the loader; Textures later hands them to
    // Texture2D::LoadImage still encoded.
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// Checked access to the file's accessors. Accessor does the validation once and fills a View;
// Component and Integer then read without further checks, so they may only be given a View that
// Accessor filled, an element below its count and a component its type has.
class Reader {
public:
    Reader(const tinygltf::Model& g, std::string& problem) : g_(g), problem_(problem) {}

    // Keeps the first problem, which is closest to the cause, and returns false so that a caller
    // can report and leave in one statement.
    bool Fail(std::string what) {
        if (problem_.empty()) problem_ = std::move(what);
        return false;
    }

    // The bytes of accessor `index` as `count` elements of `components` values of a component
    // type among `types`, each element `stride` bytes apart.
    struct View {
        // Points into the buffers of the tinygltf model, so a View must not outlive it. Null marks
        // an attribute that the primitive does not have.
        const unsigned char* data = nullptr;
        std::size_t count = 0, stride = 0;
        int componentType = 0;
        bool normalized = false;
    };
    // Fills v only when every check has passed; on failure v is left as it was and the reason is
    // recorded.
    bool Accessor(int index, int type, std::initializer_list<int> types, View& v) {
        if (index < 0 || static_cast<std::size_t>(index) >= g_.accessors.size())
            return Fail(fmt::format("no accessor {}", index));
        const tinygltf::Accessor& a = g_.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor replaces some elements with values stored elsewhere, which a plain
        // pointer and stride cannot express.
        if (a.sparse.isSparse) return Fail(fmt::format("accessor {} is sparse", index));
        if (a.type != type) return Fail(fmt::format("accessor {} has the wrong element type", index));
        bool known = false;
        for (int t : types) known = known || t == a.componentType;
        if (!known) return Fail(fmt::format("accessor {} has the wrong component type", index));
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= g_.bufferViews.size())
            return Fail(fmt::format("accessor {} has no buffer view", index));
        const tinygltf::BufferView& bv = g_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= g_.buffers.size())
            return Fail(fmt::format("buffer view {} has no buffer", a.bufferView));
        const std::vector<unsigned char>& buffer = g_.buffers[static_cast<std::size_t>(bv.buffer)].data;
        const int componentBytes = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        if (componentBytes <= 0 || components <= 0) return Fail(fmt::format("accessor {} is of an unknown type", index));
        const std::size_t element = static_cast<std::size_t>(componentBytes) * static_cast<std::size_t>(components);
        // A stride of 0 means tightly packed: a vector of three floats is then 12 bytes from the
        // next.
        const std::size_t stride = bv.byteStride ? bv.byteStride : element;
        if (stride < element) return Fail(fmt::format("buffer view {} has a stride shorter than its elements", a.bufferView));
        // Every sum below is checked before it is made: offsets come from the file.
        const std::size_t size = buffer.size();
        // The order of the tests matters: byteOffset is known to fit before it is subtracted, so
        // the unsigned difference cannot wrap round to a huge number.
        if (bv.byteOffset > size || bv.byteLength > size - bv.byteOffset || a.byteOffset > bv.byteLength)
            return Fail(fmt::format("buffer view {} lies outside its buffer", a.bufferView));
        if (a.count > 0) {
            const std::size_t room = bv.byteLength - a.byteOffset;
            // The last element needs only its own bytes, not a full stride. With 28 bytes of room,
            // elements of 12 and a stride of 16, (28 - 12) / 16 = 1, so two elements fit. The min
            // keeps the subtraction from wrapping when not even one fits, and the second test
            // refuses that case.
            if (a.count - 1 > (room - std::min(room, element)) / stride || element > room)
                return Fail(fmt::format("accessor {} reads past its buffer view", index));
        }
        v.data = buffer.data() + bv.byteOffset + a.byteOffset;
        v.count = a.count;
        v.stride = stride;
        v.componentType = a.componentType;
        v.normalized = a.normalized;
        return true;
    }

    // Reads one value as a float. Normalized integers are scaled to 0..1, so a byte of 255 becomes
    // 1; others keep their number.
    static float Component(const View& v, std::size_t i, int c) {
        const unsigned char* p = v.data + i * v.stride;
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied byte by byte because the file's offsets need not be aligned for a float.
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return v.normalized ? p[c] / 255.f : static_cast<float>(p[c]);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p + 2 * c, 2);
                return v.normalized ? s / 65535.f : static_cast<float>(s);
            }
            default: return 0.f;
        }
    }
    // The whole-number counterpart, for indices and joints: a 32-bit index passed through a float
    // would lose precision above 16,777,216.
    static std::uint32_t Integer(const View& v, std::size_t i, int c) {
        const unsigned char* p = v.data + i * v.stride;
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p + 2 * c, 2);
                return s;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t u;
                std::memcpy(&u, p + 4 * c, 4);
                return u;
            }
            default: return 0;
        }
    }

private:
    // Both are the caller's and must outlive the reader. The problem has to start empty, since
    // Fail never overwrites one.
    const tinygltf::Model& g_;
    std::string& problem_;
};

// The node's transform relative to its parent. A full matrix wins over the separate parts; without
// one, translation, rotation and scale are combined so that scale acts on a point first and
// translation last. Absent parts count as identity.
Matrix4 LocalMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Matrix4 m;
        // Both sides store columns one after the other, so the 16 values are copied in order
        // without a transpose.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    Matrix4 m(1.f);
    if (n.translation.size() == 3)
        m = glm::translate(m, Vector3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                      static_cast<float>(n.translation[2])));
    // glTF stores a quaternion as x, y, z, w while this constructor takes w first, hence the index
    // 3 in front.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(Quaternion(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                       static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        m = glm::scale(m, Vector3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])));
    return m;
}

// glTF keeps colour factors linear; the engine's colours are sRGB, as a scene writes them.
float LinearToSrgb(double c) {
    // Clamped first, so factors above 1 end at full brightness. A linear 0.5 comes out at about
    // 0.735.
    const double x = std::clamp(c, 0.0, 1.0);
    return static_cast<float>(x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055);
}

// Accepts exactly "#rrggbb" in either case and leaves out untouched on anything else. "#ff8000"
// gives 1, 128/255 and 0; alpha is set to 1, so a caller with its own alpha must put it back.
bool ParseHex(const std::string& s, Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    out = {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1.f};
    return true;
}

// A person's Face slot is their skin with the face picture laid over it by the picture's alpha
// (the pictures are transparent around the features, and the skins differ).
constexpr std::string_view kFaceSlot = "Face";

// Builds a DecodedModel from a parsed glTF file in stages. Each stage leaves tables indexed by the
// file's own numbers, which the later ones use to turn a number into a pointer, path or matrix.
// The first failure stops the run with its reason in the shared problem string.
class Decoder {
public:
    // The parsed file, the name and the output are held by reference and must outlive the decoder.
    Decoder(const tinygltf::Model& g, const std::string& name, DecodedModel& out, std::string& problem, bool keepGeometry)
        : g_(g), name_(name), out_(out), read_(g, problem), keepGeometry_(keepGeometry) {}

    bool Run() {
        out_.model = std::make_unique<Model>();
        out_.model->name = name_;
        // The order is fixed: materials point at textures, skins need the global matrices of the
        // hierarchy, and meshes need materials, paths and skins.
        if (!Textures() || !Materials() || !Hierarchy() || !Skins()) return false;
        // Makes one ModelMesh per node that carries a mesh, so a mesh used by two nodes is decoded
        // twice. Assets::LoadGeometry pairs the meshes of two decodes by position, so this order
        // must not depend on keepGeometry_.
        for (std::size_t i = 0; i < g_.nodes.size(); ++i)
            if (g_.nodes[i].mesh >= 0 && !Mesh(static_cast<int>(i))) return false;
        return true;
    }

private:
    bool Textures() {
        textures_.assign(g_.textures.size(), nullptr);
        for (std::size_t t = 0; t < g_.textures.size(); ++t) {
            const int source = g_.textures[t].source;
            if (source < 0 || static_cast<std::size_t>(source) >= g_.images.size())
                return read_.Fail(fmt::format("texture {} has no image", t));
            const tinygltf::Image& img = g_.images[static_cast<std::size_t>(source)];
            auto tex = std::make_unique<Texture2D>(1, 1);
            if (!tex->LoadImage(img.image.data(), img.image.size()))
                return read_.Fail(fmt::format("image {} is not a picture the engine reads", source));
            // Prefixed with the model's name to keep pictures of different files apart: unnamed
            // image 2 of "models/a.glb" becomes "models/a.glb#image2".
            tex->name = name_ + "#" + (img.name.empty() ? fmt::format("image{}", source) : img.name);
            // The raw pointer stays valid after the move below, because only the ownership changes
            // hands and the texture stays where it is.
            textures_[t] = tex.get();
            out_.textures.push_back(std::move(tex));
        }
        return true;
    }

    bool Materials() {
        for (std::size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& gm = g_.materials[i];
            // The FILE#PART form is the one SplitModelName takes apart, which is how Assets::Find
            // knows to load the model for such a material.
            auto m = std::make_unique<Material>(name_ + "#" + (gm.name.empty() ? fmt::format("material{}", i) : gm.name));
            const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
            Color c{1, 1, 1, 1};
            if (f.size() == 4) c = {LinearToSrgb(f[0]), LinearToSrgb(f[1]), LinearToSrgb(f[2]), static_cast<float>(f[3])};
            // The authoring scripts give the exact sRGB colour as well: take it over the rounded
            // round trip through linear.
            if (gm.extras.Has("srgb") && gm.extras.Get("srgb").IsString()) {
                Color exact;
                if (ParseHex(gm.extras.Get("srgb").Get<std::string>(), exact)) c = {exact.r, exact.g, exact.b, c.a};
            }
            m->color = c;
            if (gm.emissiveFactor.size() == 3)
                m->emission = {LinearToSrgb(gm.emissiveFactor[0]), LinearToSrgb(gm.emissiveFactor[1]),
                               LinearToSrgb(gm.emissiveFactor[2]), 1.f};
            // A negative index means no texture, which is no error; an index past the table is.
            const int t = gm.pbrMetallicRoughness.baseColorTexture.index;
            if (t >= 0) {
                if (static_cast<std::size_t>(t) >= textures_.size()) return read_.Fail(fmt::format("material {} names no texture", i));
                m->mainTexture = textures_[static_cast<std::size_t>(t)];
            }
            // Blending is tested first, so a blended material in the face slot is drawn as
            // transparent. A material that meets neither test keeps its default shader.
            if (gm.alphaMode == "BLEND") m->shader = "transparent";
            else if (gm.name == kFaceSlot) m->shader = "decal";
            materials_.push_back(m.get());
            out_.materials.push_back(std::move(m));
        }
        return true;
    }

    // Records each node's parent, then derives its global matrix and its path of names from the
    // root.
    bool Hierarchy() {
        const std::size_t n = g_.nodes.size();
        parent_.assign(n, -1);
        for (std::size_t i = 0; i < n; ++i)
            for (int c : g_.nodes[i].children) {
                if (c < 0 || static_cast<std::size_t>(c) >= n) return read_.Fail(fmt::format("node {} has no child {}", i, c));
                // With at most one parent per node, the walk upwards below has a single route, and
                // each node has one path and one global matrix.
                if (parent_[static_cast<std::size_t>(c)] >= 0) return read_.Fail(fmt::format("node {} has two parents", c));
                parent_[static_cast<std::size_t>(c)] = static_cast<int>(i);
            }
        global_.assign(n, Matrix4(1.f));
        paths_.assign(n, {});
        for (std::size_t i = 0; i < n; ++i) {
            // Walk up to the root; a chain longer than the depth limit is a cycle.
            Matrix4 m(1.f);
            std::string path;
            int depth = 0;
            for (int k = static_cast<int>(i); k >= 0; k = parent_[static_cast<std::size_t>(k)]) {
                if (++depth > kMaxNodeDepth) return read_.Fail(fmt::format("node {} is nested too deep or in a cycle", i));
                const tinygltf::Node& node = g_.nodes[static_cast<std::size_t>(k)];
                // Parents are multiplied in from the left as the walk climbs: for C under B under
                // A the matrix goes C, B*C, A*B*C, and the path goes "C", "B/C", "A/B/C".
                m = LocalMatrix(node) * m;
                path = path.empty() ? node.name : node.name + "/" + path;
            }
            global_[i] = m;
            paths_[i] = path;
        }
        return true;
    }

    // Keeps a skin's joints in the file's order, because the joint numbers in the vertices are
    // positions in this list.
    bool Skins() {
        for (std::size_t s = 0; s < g_.skins.size(); ++s) {
            const tinygltf::Skin& gs = g_.skins[s];
            if (gs.joints.empty() || gs.joints.size() > kMaxJoints)
                return read_.Fail(fmt::format("skin {} has {} joints (1 to {} are drawn)", s, gs.joints.size(), kMaxJoints));
            auto skin = std::make_unique<ModelSkin>();
            for (int j : gs.joints) {
                if (j < 0 || static_cast<std::size_t>(j) >= g_.nodes.size()) return read_.Fail(fmt::format("skin {} names no node {}", s, j));
                skin->joints.push_back(g_.nodes[static_cast<std::size_t>(j)].name);
                // The joint's global matrix as the file poses it.
                skin->nodeGlobal.push_back(global_[static_cast<std::size_t>(j)]);
            }
            // Identity stands when the file gives no bind matrices; otherwise there must be
            // exactly one per joint.
            skin->inverseBind.assign(gs.joints.size(), Matrix4(1.f));
            if (gs.inverseBindMatrices >= 0) {
                Reader::View v;
                if (!read_.Accessor(gs.inverseBindMatrices, TINYGLTF_TYPE_MAT4, {TINYGLTF_COMPONENT_TYPE_FLOAT}, v)) return false;
                if (v.count != gs.joints.size()) return read_.Fail(fmt::format("skin {} has {} bind matrices for {} joints", s, v.count, gs.joints.size()));
                for (std::size_t j = 0; j < v.count; ++j)
                    for (int c = 0; c < 16; ++c) glm::value_ptr(skin->inverseBind[j])[c] = Reader::Component(v, j, c);
            }
            skins_.push_back(skin.get());
            out_.model->skins.push_back(std::move(skin));
        }
        return true;
    }

    // Gathers the primitives of a node's mesh into one vertex and one index array with a submesh
    // for each. Run passes only nodes whose mesh number is not negative, so only the upper bound
    // is checked here.
    bool Mesh(int nodeIndex) {
        const tinygltf::Node& node = g_.nodes[static_cast<std::size_t>(nodeIndex)];
        if (static_cast<std::size_t>(node.mesh) >= g_.meshes.size()) return read_.Fail(fmt::format("node {} has no mesh {}", nodeIndex, node.mesh));
        const tinygltf::Mesh& gm = g_.meshes[static_cast<std::size_t>(node.mesh)];
        auto mesh = std::make_unique<ModelMesh>();
        mesh->node = node.name;
        mesh->path = paths_[static_cast<std::size_t>(nodeIndex)];
        mesh->model = out_.model.get();
        if (node.skin >= 0) {
            if (static_cast<std::size_t>(node.skin) >= skins_.size()) return read_.Fail(fmt::format("node {} has no skin {}", nodeIndex, node.skin));
            mesh->skin = skins_[static_cast<std::size_t>(node.skin)];
        }
        for (std::size_t p = 0; p < gm.primitives.size(); ++p)
            if (!Primitive(gm.primitives[p], *mesh, fmt::format("mesh '{}' part {}", gm.name, p))) return false;
        // The bounds start from vertices[0], so an empty mesh has to be refused first.
        if (mesh->vertices.empty()) return read_.Fail(fmt::format("mesh '{}' has no triangles", gm.name));
        // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh
        // that lies away from it. The box is in the mesh's own space, without the node's
        // transform.
        mesh->bounds = {mesh->vertices[0].position, mesh->vertices[0].position};
        for (const ModelVertex& v : mesh->vertices) {
            mesh->bounds.min = glm::min(mesh->bounds.min, v.position);
            mesh->bounds.max = glm::max(mesh->bounds.max, v.position);
        }
        // Must come after the bounds, which need the positions. Swapping with an empty vector
        // gives the memory back, where clear() would keep it. Submeshes and materials stay, so
        // only the geometry has to be read again.
        if (!keepGeometry_) {
            std::vector<ModelVertex>().swap(mesh->vertices);
            std::vector<std::uint32_t>().swap(mesh->indices);
        }
        out_.model->meshes.push_back(std::move(mesh));
        return true;
    }

    // Appends one primitive to the mesh. A failure may leave the mesh half filled; that is
    // harmless because DecodeModel then discards the whole output.
    bool Primitive(const tinygltf::Primitive& p, ModelMesh& mesh, const std::string& what) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES) return read_.Fail(what + " is not made of triangles");
        const auto attribute = [&p](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        Reader::View pos, nor, uv, joints, weights, idx;
        // A primitive without positions passes -1 here, which Accessor refuses.
        if (!read_.Accessor(attribute("POSITION"), TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, pos)) return false;
        const std::size_t count = pos.count;
        // An absent attribute succeeds and leaves its View empty; one that is present must have an
        // element for each position, as the vertex loop reads them all with the same index.
        const auto optional = [&](const char* name, int type, std::initializer_list<int> kinds, Reader::View& v) {
            const int a = attribute(name);
            if (a < 0) return true;
            if (!read_.Accessor(a, type, kinds, v)) return false;
            return v.count == count ? true : read_.Fail(what + ": " + name + " does not match its positions");
        };
        constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT, kByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                      kShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, kInt = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        if (!optional("NORMAL", TINYGLTF_TYPE_VEC3, {kFloat}, nor) ||
            !optional("TEXCOORD_0", TINYGLTF_TYPE_VEC2, {kFloat, kByte, kShort}, uv) ||
            !optional("JOINTS_0", TINYGLTF_TYPE_VEC4, {kByte, kShort}, joints) ||
            !optional("WEIGHTS_0", TINYGLTF_TYPE_VEC4, {kFloat, kByte, kShort}, weights))
            return false;
        if ((joints.data != nullptr) != (weights.data != nullptr)) return read_.Fail(what + " has joints without weights or the reverse");
        if (joints.data && !mesh.skin) return read_.Fail(what + " is weighted to joints but its node has no skin");
        if (p.indices >= 0 && !read_.Accessor(p.indices, TINYGLTF_TYPE_SCALAR, {kByte, kShort, kInt}, idx)) return false;
        // Without an index list the vertices are taken in order, three to a triangle.
        const std::size_t indexCount = p.indices >= 0 ? idx.count : count;
        if (indexCount % 3 != 0) return read_.Fail(what + " has an index count that is not a whole number of triangles");
        // Written as subtractions so that a huge count cannot overflow a sum. They cannot wrap
        // either, since earlier primitives passed the same test: after 1,000,000 vertices there is
        // room for 48,576 more.
        if (count > kMaxVerticesPerMesh - mesh.vertices.size() || indexCount > kMaxIndicesPerMesh - mesh.indices.size())
            return read_.Fail(what + " is larger than a model may be");

        // Indices in the file count from the primitive's own first vertex. If 100 vertices are
        // already there, its index 5 is stored as 105.
        const std::size_t base = mesh.vertices.size();
        const std::size_t jointCount = mesh.skin ? mesh.skin->joints.size() : 0;
        mesh.vertices.resize(base + count);
        for (std::size_t i = 0; i < count; ++i) {
            ModelVertex& v = mesh.vertices[base + i];
            v.position = {Reader::Component(pos, i, 0), Reader::Component(pos, i, 1), Reader::Component(pos, i, 2)};
            if (nor.data) v.normal = {Reader::Component(nor, i, 0), Reader::Component(nor, i, 1), Reader::Component(nor, i, 2)};
            // glTF measures v from the top of the picture; it is turned over here, so 0.25 becomes
            // 0.75.
            if (uv.data) v.uv = {Reader::Component(uv, i, 0), 1.f - Reader::Component(uv, i, 1)};
            if (joints.data) {
                float sum = 0;
                for (int c = 0; c < 4; ++c) {
                    const std::uint32_t j = Reader::Integer(joints, i, c);
                    const float w = Reader::Component(weights, i, c);
                    // Only a joint that has weight must exist. An unused slot may hold any number
                    // and is stored as 0 below.
                    if (w > 0 && j >= jointCount) return read_.Fail(what + " is weighted to a joint its skin lacks");
                    // The cast loses nothing, as a skin has at most kMaxJoints joints.
                    v.joints[c] = static_cast<std::uint8_t>(j < jointCount ? j : 0);
                    // Negative and NaN weights fail the comparison and count as 0.
                    v.weights[c] = w > 0 ? w : 0.f;
                    sum += v.weights[c];
                }
                // Scaled to add up to 1: weights 0.5 and 0.25 become 2/3 and 1/3. A vertex with no
                // weight at all goes wholly to its first joint slot, which also avoids dividing by
                // zero.
                if (sum > 0) v.weights /= sum;
                else v.weights = {1, 0, 0, 0};
            } else if (mesh.skin) {
                // A part without joints in a skinned mesh still needs weights that add up to 1.
                v.weights = {1, 0, 0, 0};
            }
        }
        ModelSubmesh sub;
        // Taken before the index array grows, so it marks where this primitive's run begins.
        sub.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
        sub.indexCount = static_cast<std::uint32_t>(indexCount);
        mesh.indices.resize(mesh.indices.size() + indexCount);
        for (std::size_t i = 0; i < indexCount; ++i) {
            const std::uint32_t k = p.indices >= 0 ? Reader::Integer(idx, i, 0) : static_cast<std::uint32_t>(i);
            // Compared with this primitive's count, not with the whole mesh, so an index cannot
            // reach into vertices of another part.
            if (k >= count) return read_.Fail(what + " has an index past its vertices");
            mesh.indices[sub.firstIndex + i] = static_cast<std::uint32_t>(base + k);
        }
        mesh.submeshes.push_back(sub);
        Material* material = nullptr;
        if (p.material >= 0) {
            if (static_cast<std::size_t>(p.material) >= materials_.size()) return read_.Fail(what + " names no material");
            material = materials_[static_cast<std::size_t>(p.material)];
        }
        // Pushed even when null, so that materials and submeshes keep matching entry for entry.
        mesh.materials.push_back(material);
        return true;
    }

    const tinygltf::Model& g_;
    const std::string& name_;
    DecodedModel& out_;
    Reader read_;
    // These three do not own anything: the objects belong to out_, and the position is the file's
    // own number for the texture, material or skin.
    std::vector<Texture2D*> textures_;
    std::vector<Material*> materials_;
    std::vector<ModelSkin*> skins_;
    // The parent of each node, -1 for a root.
    std::vector<int> parent_;
    std::vector<Matrix4> global_;
    std::vector<std::string> paths_;
    bool keepGeometry_;
};

}  // namespace

// Decodes a .glb held in memory. On success problem is empty; on failure out is empty and problem
// holds the reason. Without keepGeometry the meshes keep bounds, submeshes and materials but no
// vertices or indices, which Assets::LoadGeometry fetches by decoding again.
bool DecodeModel(const std::string& bytes, const std::string& name, DecodedModel& out, std::string& problem,
                 bool keepGeometry) {
    out = {};
    problem.clear();
    // 12 bytes is the length of the binary header, and the size test also keeps memcmp within the
    // data.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0) {
        problem = "not a glTF binary file";
        return false;
    }
    // The loader takes its length as an unsigned int; a longer input would be cut short by the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        problem = "too large";
        return false;
    }
    tinygltf::Model g;
    std::string err, warn;
    bool loaded = false;
    // The library may throw on a malformed file; nothing of ours is in flight then.
    try {
        tinygltf::TinyGLTF loader;
        // Both hooks must be set before loading: this one leaves embedded pictures encoded, the
        // next closes off the file system.
        loader.SetImageLoader(&KeepImageBytes, nullptr);
        loader.SetFsCallbacks({&NoFileExists, &NoExpand, &NoRead, &NoWrite, nullptr});
        loaded = loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), "");
    } catch (const std::exception& e) {
        err = e.what();
    } catch (...) {
        err = "unreadable";
    }
    if (!loaded) {
        // tinygltf's messages end in a newline and may hold several lines: keep the first.
        problem = err.substr(0, err.find('\n'));
        if (problem.empty()) problem = "not a glTF file the engine reads";
        return false;
    }
    Decoder decoder(g, name, out, problem, keepGeometry);
    if (!decoder.Run()) {
        // Drops whatever the finished stages had already produced, so a caller never sees part of
        // a model.
        out = {};
        return false;
    }
    return true;
}

// Gives the axis-aligned box around a transformed box without visiting its eight corners. It takes
// m as affine: the bottom row is not read.
Bounds TransformBounds(const Bounds& box, const Matrix4& m) {
    // Arvo's method: each output axis takes the extremes of each input axis's contribution.
    const Vector3 t(m[3]);
    Bounds out{t, t};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            // A negative entry swaps which end is smaller, hence the min and max. For x from -1 to
            // 1, scaled by 2 and moved by 3, the contributions are -2 and 2 and the result runs
            // from 1 to 5.
            const float a = m[col][row] * box.min[col], b = m[col][row] * box.max[col];
            out.min[row] += std::min(a, b);
            out.max[row] += std::max(a, b);
        }
    return out;
}

// Splits at the first '#': "models/a.glb#Body/Head" gives "models/a.glb" and "Body/Head", and a
// name without '#' has an empty part. Both views point into name's characters and are set even
// when the result is false.
bool SplitModelName(std::string_view name, std::string_view& file, std::string_view& part) {
    const std::size_t hash = name.find('#');
    file = name.substr(0, hash);
    part = hash == std::string_view::npos ? std::string_view() : name.substr(hash + 1);
    // More than four characters, so a bare ".glb" is refused; the extension must be in lower case.
    return file.size() > 4 && file.substr(file.size() - 4) == ".glb";
}

// Finds a mesh by its path or, failing that, by its node's name. The pointer belongs to the model;
// on null, problem lists the paths to choose from.
const ModelMesh* Model::FindMesh(std::string_view part, std::string& problem) const {
    const auto list = [this] {
        std::string names;
        for (const auto& m : meshes) names += (names.empty() ? "" : ", ") + m->path;
        return names;
    };
    // Leaving the part out is allowed only where it cannot be ambiguous.
    if (part.empty()) {
        if (meshes.size() == 1) return meshes[0].get();
        problem = fmt::format("{}: holds {} meshes, name one after '#' ({})", name, meshes.size(), list());
        return nullptr;
    }
    // Full paths go first, so a path can still pick out one of several meshes that share a node
    // name.
    for (const auto& m : meshes)
        if (m->path == part) return m.get();
    // Runs on after a hit to notice a second one: with "A/Lamp" and "B/Lamp", asking for "Lamp" is
    // refused rather than answered with whichever comes first.
    const ModelMesh* found = nullptr;
    for (const auto& m : meshes)
        if (m->node == part) {
            if (found) {
                problem = fmt::format("{}: more than one mesh is named '{}'; give its path ({})", name, part, list());
                return nullptr;
            }
            found = m.get();
        }
    if (!found) problem = fmt::format("{}: no mesh '{}' ({})", name, part, list());
    return found;
}

}  // namespace krimble
