#pragma once
// OpenGL ES 3.0, the API the drawing backend is written against (phones have it; desktop Mesa
// runs it), and the debug-build error check.

#include <GLES3/gl3.h>

namespace krimble::gl {

/// Debug builds: logs each pending GL error once per call site and code, naming `where`.
/// Release builds: nothing (glGetError stalls some drivers).
void CheckErrors(const char* where);

}  // namespace krimble::gl
