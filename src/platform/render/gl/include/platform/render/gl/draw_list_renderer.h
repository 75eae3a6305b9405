#pragma once
// Draws Dear ImGui's draw data with OpenGL ES 3.0: one program (texture × vertex colour), an
// orthographic projection with ImGui's top-left origin, scissor rectangles per command.
// ImGui's own OpenGL backends target desktop GL and raise errors under ES, hence this one.
// Texture ids in the draw lists are GL texture names.

#include "platform/render/gl/gl.h"
#include "platform/render/gl/shader_program.h"

struct ImDrawData;

namespace krimble::gl {

class DrawListRenderer {
public:
    /// Needs a current GL context.
    DrawListRenderer();
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Draws into the bound framebuffer of that size in pixels. Leaves blending on, depth and
    /// face culling off, scissor off. Samples with `sampler` (clamped edges).
    void Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight, GLuint sampler);

private:
    ShaderProgram program_;
    GLint projection_ = -1, texture_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace krimble::gl
