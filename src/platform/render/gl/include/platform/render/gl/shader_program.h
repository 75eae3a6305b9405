#pragma once
// A linked GLSL ES 3.00 program. Attribute slots come from `layout(location = N)` in the
// vertex source, so programs and vertex layouts agree without lookups.

#include "platform/render/gl/gl.h"

namespace krimble::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; on failure logs the compiler's message with `name` and stays invalid.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    /// -1 for a uniform the program does not use (GL ignores writes to -1).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace krimble::gl
