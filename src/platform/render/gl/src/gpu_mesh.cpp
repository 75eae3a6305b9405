#include "gpu_mesh.h"

#include <cstddef>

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
        bounds_ = {vertices[0].position, vertices[0].position};
        for (const ModelVertex& v : vertices) {
            bounds_.min = glm::min(bounds_.min, v.position);
            bounds_.max = glm::max(bounds_.max, v.position);
        }
    }
    Upload(vertices, indices);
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
    Upload(mesh.vertices, mesh.indices);
}

void GpuMesh::Upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (submeshes_.empty()) submeshes_.push_back({0, 0});
    bytes_ = vertices.size() * sizeof(ModelVertex) + indices.size() * sizeof(std::uint32_t);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(ModelVertex, joints)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, weights)));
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
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.firstIndex) * sizeof(std::uint32_t)),
                            instances);
}

}  // namespace krimble::gl
