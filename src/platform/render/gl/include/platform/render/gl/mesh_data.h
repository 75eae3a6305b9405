#pragma once
// Triangle meshes on the CPU side, and the built-in meshes of MeshRenderer built procedurally.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface. Seen
// through our left-handed cameras such a front face runs clockwise on screen, hence
// glFrontFace(GL_CW) in the backend. Texture v runs up, u to the right as seen from outside.

#include "platform/core/math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace krimble::gl {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    /// Adds a triangle, reordered if needed so that its face points along its vertices' normals.
    void AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    bool empty() const { return indices.empty(); }
};

/// The built-in mesh of that name (sizes as in mesh_renderer.h: box 1 x 1 x 1, sphere of diameter
/// 1, capsule and cylinder 1 wide and 2 tall along y, plane 10 x 10 facing +y, quad 1 x 1
/// facing -z); empty for any other name.
MeshData BuildPrimitive(std::string_view name);

}  // namespace krimble::gl
