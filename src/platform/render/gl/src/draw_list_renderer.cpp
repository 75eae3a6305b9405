/*
 * Draws ImGui's draw lists over the framebuffer that is bound when Render is called. The
 * constructor builds one program and records ImGui's vertex layout in a vertex array. Render then
 * sets the blending state and projection, refills the same two buffers for each list in turn, and
 * issues one scissored draw per visible command. Textures travel inside the commands as GL names,
 * so font glyphs and other images take the same path.
 */
#include "platform/render/gl/draw_list_renderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace krimble::gl {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// With a coverage texture that reads as (1, 1, 1, coverage), the product keeps the vertex colour
// and scales only its alpha.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

DrawListRenderer::DrawListRenderer() {
    program_.Build("draw lists", kVertex, kFragment);
    projection_ = program_.Uniform("uProjection");
    texture_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four packed bytes; normalising turns 255 into 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    // The element buffer binding belongs to the vertex array, so this is unbound before other code
    // can bind an index buffer into it.
    glBindVertexArray(0);
    CheckErrors("DrawListRenderer");
}

DrawListRenderer::~DrawListRenderer() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void DrawListRenderer::Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight, GLuint sampler) {
    if (!program_.valid() || framebufferWidth <= 0 || framebufferHeight <= 0 || data.CmdListsCount == 0) return;
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor so that an opaque target stays opaque: alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);

    // Display space (top-left origin, y down) to clip space, with the framebuffer's scale.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major. For an 800 x 600 display at the origin, x 0 and 800 map to -1 and 1, and y 0
    // and 600 map to 1 and -1.
    const float projection[16] = {2.f / (r - l), 0, 0, 0, 0, 2.f / (t - b), 0, 0, 0, 0, -1.f, 0,
                                  (r + l) / (l - r), (t + b) / (b - t), 0, 1.f};
    glUseProgram(program_.id());
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // A bound sampler object overrides the filtering and wrapping of every texture drawn below; it
    // is unbound at the end so later passes get their own settings back.
    glBindSampler(0, sampler);
    glBindVertexArray(vao_);
    // The vertex array does not hold this binding, and the glBufferData calls below write to
    // whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

    // Clip rectangles come in display units but the scissor takes pixels: 1600 pixels over a
    // display width of 800 gives a scale of 2.
    const float scaleX = static_cast<float>(framebufferWidth) / data.DisplaySize.x;
    const float scaleY = static_cast<float>(framebufferHeight) / data.DisplaySize.y;
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // we install none
            // VtxOffset stays 0: we do not claim RendererHasVtxOffset (ES 3.0 has no base vertex).
            const float x0 = (cmd.ClipRect.x - l) * scaleX, y0 = (cmd.ClipRect.y - t) * scaleY;
            const float x1 = (cmd.ClipRect.z - l) * scaleX, y1 = (cmd.ClipRect.w - t) * scaleY;
            // An empty rectangle shows nothing, and glScissor rejects a negative size.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL's scissor counts rows from the bottom.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(framebufferHeight) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            // The last argument is a byte offset: IdxOffset 6 with 2-byte indices starts at byte
            // 12.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    // glClear obeys the scissor too, so leaving it on would confine the next clear to the last
    // clip rectangle. Blending, culling, depth test and viewport stay as set above.
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    CheckErrors("DrawListRenderer::Render");
}

}  // namespace krimble::gl
