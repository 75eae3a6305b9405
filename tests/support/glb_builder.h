#pragma once
// Small glTF binary files made in a test: JSON and one binary buffer, packed as .glb.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace krimble::test {

class GlbBuilder {
public:
    nlohmann::json gltf = {{"asset", {{"version", "2.0"}}}};

    /// Appends values to the buffer as one accessor ("VEC3", 5126 ...); returns its index.
    template <class T>
    int Accessor(const std::vector<T>& values, const char* type, int componentType, int count) {
        while (bin_.size() % 4) bin_.push_back(0);
        const std::size_t offset = bin_.size();
        bin_.resize(offset + values.size() * sizeof(T));
        std::memcpy(bin_.data() + offset, values.data(), values.size() * sizeof(T));
        gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        gltf["accessors"].push_back({{"bufferView", gltf["bufferViews"].size() - 1},
                                     {"componentType", componentType},
                                     {"count", count},
                                     {"type", type}});
        return static_cast<int>(gltf["accessors"].size() - 1);
    }
    int Floats3(const std::vector<float>& xyz) { return Accessor(xyz, "VEC3", 5126, static_cast<int>(xyz.size() / 3)); }
    int Indices(const std::vector<std::uint16_t>& i) { return Accessor(i, "SCALAR", 5123, static_cast<int>(i.size())); }

    /// The file's bytes.
    std::string Bytes() {
        while (bin_.size() % 4) bin_.push_back(0);
        if (!gltf.contains("buffers")) gltf["buffers"] = nlohmann::json::array({nlohmann::json::object()});
        gltf["buffers"][0]["byteLength"] = bin_.size();
        std::string json = gltf.dump();
        while (json.size() % 4) json.push_back(' ');
        std::string out;
        const auto u32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        out += "glTF";
        u32(2);
        u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin_.size()));
        u32(static_cast<std::uint32_t>(json.size()));
        u32(0x4E4F534A);
        out += json;
        u32(static_cast<std::uint32_t>(bin_.size()));
        u32(0x004E4942);
        out.append(reinterpret_cast<const char*>(bin_.data()), bin_.size());
        return out;
    }

private:
    std::vector<std::uint8_t> bin_;
};

/// A model of two meshes: "Card", a rigid unit square facing -z in the x-y plane (one material,
/// "Paint", sRGB #3366CC), under "Root/Props"; and "Arm", a skinned strip along +x from 0 to 2,
/// its vertices at x 0 bound to joint "Shoulder" (at the origin) and those at x 2 to joint "Hand"
/// (at x = 2), with the materials "Skin" and "Face".
inline GlbBuilder TwoPartModel() {
    GlbBuilder b;
    auto& g = b.gltf;
    // Card: two triangles of a square in x-y; cross(b - a, c - a) points to -z.
    const int cardPos = b.Floats3({-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0});
    const int cardNor = b.Floats3({0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1});
    const int cardIdx = b.Indices({0, 1, 2, 0, 2, 3});
    // Arm: a strip from x 0 to 2, 0.2 high; the first part (Skin) the near half, Face the far.
    const int armPos = b.Floats3({0, -0.1f, 0, 0, 0.1f, 0, 2, 0.1f, 0, 2, -0.1f, 0});
    const int armNor = b.Floats3({0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1});
    const int armJoints = b.Accessor(std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 5121, 4);
    const int armWeights = b.Accessor(std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 5126, 4);
    const int armIdxA = b.Indices({0, 1, 2});
    const int armIdxB = b.Indices({0, 2, 3});
    // Inverse bind matrices (column-major): identity for the shoulder, a move by -2 in x for the hand.
    const int ibm = b.Accessor(std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                                  1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, 0, 0, 1},
                               "MAT4", 5126, 2);
    g["materials"] = nlohmann::json::array({
        {{"name", "Paint"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.0331, 0.1329, 0.6038, 1.0}}}}, {"extras", {{"srgb", "#3366CC"}}}},
        {{"name", "Skin"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.5, 0.25, 1.0}}}}},
        {{"name", "Face"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.5, 0.25, 1.0}}}}},
    });
    g["meshes"] = nlohmann::json::array({
        {{"name", "Card"}, {"primitives", {{{"attributes", {{"POSITION", cardPos}, {"NORMAL", cardNor}}}, {"indices", cardIdx}, {"material", 0}}}}},
        {{"name", "Arm"},
         {"primitives",
          {{{"attributes", {{"POSITION", armPos}, {"NORMAL", armNor}, {"JOINTS_0", armJoints}, {"WEIGHTS_0", armWeights}}}, {"indices", armIdxA}, {"material", 1}},
           {{"attributes", {{"POSITION", armPos}, {"NORMAL", armNor}, {"JOINTS_0", armJoints}, {"WEIGHTS_0", armWeights}}}, {"indices", armIdxB}, {"material", 2}}}}},
    });
    g["skins"] = nlohmann::json::array({{{"joints", {3, 4}}, {"inverseBindMatrices", ibm}}});
    g["nodes"] = nlohmann::json::array({
        {{"name", "Root"}, {"children", {1, 3, 5}}},
        {{"name", "Props"}, {"children", {2}}, {"translation", {0, 1, 0}}},
        {{"name", "Card"}, {"mesh", 0}},
        {{"name", "Shoulder"}, {"children", {4}}},
        {{"name", "Hand"}, {"translation", {2, 0, 0}}},
        {{"name", "Arm"}, {"mesh", 1}, {"skin", 0}},
    });
    g["scenes"] = nlohmann::json::array({{{"nodes", {0}}}});
    g["scene"] = 0;
    return b;
}

}  // namespace krimble::test
