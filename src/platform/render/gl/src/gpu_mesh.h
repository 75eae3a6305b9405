#pragma once
// A mesh uploaded once into GL buffers and drawn as indexed triangles, whole or by submesh.
// Attributes: 0 position, 1 normal, 2 texture coordinates, and on a mesh with a skin 3 joint
// indices and 4 joint weights (a mesh without one reads weights of zero, as its buffer held
// before it left them out). Indices are 16-bit where every one fits. Instanced draws add their
// per-instance attributes from another buffer (see InstanceLayout in draw_list.h).

#include "platform/render/gl/gl.h"
#include "platform/render/gl/mesh_data.h"
#include "platform/render/model.h"

#include <vector>

namespace krimble::gl {

class GpuMesh {
public:
    /// A built-in mesh: one submesh.
    explicit GpuMesh(const MeshData& data);
    /// A model mesh, with its submeshes.
    explicit GpuMesh(const ModelMesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind() const { glBindVertexArray(vao_); }
    /// Draws submesh `k` (clamped to the last) of the bound mesh `instances` times.
    void Draw(std::size_t k, int instances = 1) const;
    std::size_t submeshes() const { return submeshes_.size(); }
    /// Tells meshes apart in sort keys (given by the owner).
    std::uint32_t id = 0;
    /// The box of the vertices in the mesh's own frame.
    const Bounds& bounds() const { return bounds_; }
    /// The bytes of its vertex and index buffers.
    std::size_t bytes() const { return bytes_; }
    /// A skinned mesh's bind-pose box of the vertices each joint moves (joints that move none
    /// left out; none at all when some vertex has no joint). A posed vertex is a weighted mean of
    /// its joints' carried points, so the posed mesh lies within the box of these boxes each
    /// carried by its joint: much closer than the whole mesh's box carried by every joint.
    struct JointBox {
        std::uint32_t joint;
        Bounds box;
    };
    const std::vector<JointBox>& jointBoxes() const { return jointBoxes_; }

private:
    void Upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices, bool skinned);

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<ModelSubmesh> submeshes_;
    Bounds bounds_;
    std::vector<JointBox> jointBoxes_;
    std::size_t bytes_ = 0;
    GLenum indexType_ = GL_UNSIGNED_INT;
    std::size_t indexBytes_ = sizeof(std::uint32_t);
};

}  // namespace krimble::gl
