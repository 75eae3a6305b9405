#pragma once
// A mesh uploaded once into GL buffers, drawn as indexed triangles. Attributes: 0 position,
// 1 normal, 2 texture coordinates.

#include "platform/render/gl/gl.h"
#include "platform/render/gl/mesh_data.h"

namespace krimble::gl {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Binds the mesh and draws all its triangles with the current program.
    void Draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace krimble::gl
