/*
 * Copies meshes from the CPU into one vertex array with a vertex and an index buffer, and draws
 * ranges of them. Both constructors fill the submesh list and the bounds, then pass the data to
 * Upload, which picks the vertex layout by the presence of a skin and the index width by the
 * largest index. Draw depends on the index type and size stored there, and on the caller having
 * called Bind first. Construction, drawing and destruction all need the GL context current.
 */
#include "gpu_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace krimble::gl {

GpuMesh::GpuMesh(const MeshData& data) {
    std::vector<ModelVertex> vertices(data.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data.vertices[i].position;
        vertices[i].normal = data.vertices[i].normal;
        vertices[i].uv = data.vertices[i].uv;
    }
    std::vector<std::uint32_t> indices(data.indices.begin(), data.indices.end());
    submeshes_.push_back({0, static_cast<std::uint32_t>(indices.size())});
    if (!vertices.empty()) {
        // Starting from the first vertex rather than from zero keeps the origin out of the box: x
        // values 3 and 5 give 3 to 5, not 0 to 5. An empty mesh keeps the default bounds.
        bounds_ = {vertices[0].position, vertices[0].position};
        for (const ModelVertex& v : vertices) {
            bounds_.min = glm::min(bounds_.min, v.position);
            bounds_.max = glm::max(bounds_.max, v.position);
        }
    }
    Upload(vertices, indices, false);
}

GpuMesh::GpuMesh(const ModelMesh& mesh) : submeshes_(mesh.submeshes), bounds_(mesh.bounds) {
    if (mesh.skin) {
        const std::size_t joints = mesh.skin->joints.size();
        std::vector<Bounds> boxes(joints);
        std::vector<bool> used(joints, false);
        bool unweighted = false;
        for (const ModelVertex& v : mesh.vertices) {
            bool weighted = false;
            for (int k = 0; k < 4; ++k) {
                const std::size_t j = v.joints[k];
                // A slot with no weight, or naming a joint past the skin's list, moves nothing
                // here; a vertex with four such slots counts as unweighted and leaves the mesh
                // without joint boxes.
                if (v.weights[k] <= 0.f || j >= joints) continue;
                if (!used[j]) boxes[j] = {v.position, v.position};
                boxes[j].min = glm::min(boxes[j].min, v.position);
                boxes[j].max = glm::max(boxes[j].max, v.position);
                used[j] = weighted = true;
            }
            unweighted = unweighted || !weighted;
        }
        // A vertex moved by no joint stays where it is bound, outside every joint's box.
        if (!unweighted)
            for (std::size_t j = 0; j < joints; ++j)
                if (used[j]) jointBoxes_.push_back({static_cast<std::uint32_t>(j), boxes[j]});
    }
    Upload(mesh.vertices, mesh.indices, mesh.skin != nullptr);
}

void GpuMesh::Upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices, bool skinned) {
    // Draw clamps to the last submesh, and size() - 1 would wrap round on an empty list, so there
    // is at least one entry, here one that draws nothing.
    if (submeshes_.empty()) submeshes_.push_back({0, 0});
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Without a skin the joints and weights are all zero: 20 of a vertex's 52 bytes that only
    // the skinned programs read. Left out, a skinned program drawing such a mesh reads the
    // attribute's current value instead, which is set to the zero weights it had.
    struct Plain {
        Vector3 position, normal;
        Vector2 uv;
    };
    // The attribute offsets below are taken from ModelVertex for either layout; only the stride
    // differs.
    static_assert(offsetof(Plain, normal) == offsetof(ModelVertex, normal) && offsetof(Plain, uv) == offsetof(ModelVertex, uv),
                  "both layouts start alike");
    GLsizei stride = 0;
    if (skinned) {
        bytes_ = vertices.size() * sizeof(ModelVertex);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes_), vertices.data(), GL_STATIC_DRAW);
        stride = static_cast<GLsizei>(sizeof(ModelVertex));
    } else {
        std::vector<Plain> plain(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) plain[i] = {vertices[i].position, vertices[i].normal, vertices[i].uv};
        bytes_ = plain.size() * sizeof(Plain);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes_), plain.data(), GL_STATIC_DRAW);
        stride = static_cast<GLsizei>(sizeof(Plain));
        // This value belongs to the context, not to the vertex array: meshes without a skin share
        // it, and a later change to it elsewhere reaches them all.
        glVertexAttrib4f(4, 0.f, 0.f, 0.f, 0.f);
    }
    const auto attribute = [stride](GLuint index, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(ModelVertex, position));
    attribute(1, 3, GL_FLOAT, offsetof(ModelVertex, normal));
    attribute(2, 2, GL_FLOAT, offsetof(ModelVertex, uv));
    if (skinned) {
        // Not normalized and not an integer attribute, so joint 7 reaches the shader as the float
        // 7.0.
        attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(ModelVertex, joints));
        attribute(4, 4, GL_FLOAT, offsetof(ModelVertex, weights));
    }
    // The vertex array records this binding, so it must be made while vao_ is bound; Bind then
    // brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // Half the index memory where every index fits in 16 bits (nearly every mesh of the game).
    std::uint32_t largest = 0;
    for (std::uint32_t i : indices) largest = std::max(largest, i);
    // A largest index of 65535 still goes narrow, 65536 does not; an empty list leaves 0 and goes
    // narrow.
    if (largest <= 0xFFFFu) {
        const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
        indexType_ = GL_UNSIGNED_SHORT;
        indexBytes_ = sizeof(std::uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * indexBytes_), narrow.data(), GL_STATIC_DRAW);
    } else {
        indexType_ = GL_UNSIGNED_INT;
        indexBytes_ = sizeof(std::uint32_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * indexBytes_), indices.data(), GL_STATIC_DRAW);
    }
    bytes_ += indices.size() * indexBytes_;
    // Unbound so that a later index buffer binding elsewhere does not replace the one recorded in
    // this mesh.
    glBindVertexArray(0);
    CheckErrors("GpuMesh upload");
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw(std::size_t k, int instances) const {
    const ModelSubmesh& s = submeshes_[k < submeshes_.size() ? k : submeshes_.size() - 1];
    // GL wants the start in bytes while firstIndex counts indices: 300 becomes 600 with 16-bit
    // indices and 1200 with 32-bit ones.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), indexType_,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.firstIndex) * indexBytes_), instances);
}

}  // namespace krimble::gl
