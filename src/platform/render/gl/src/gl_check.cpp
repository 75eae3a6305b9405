#include "platform/render/gl/gl.h"

#include "platform/core/log.h"

#include <set>
#include <string>
#include <utility>

namespace krimble::gl {

void CheckErrors([[maybe_unused]] const char* where) {
#ifndef NDEBUG
    // A broken state repeats every frame; one line per site and code keeps the log readable.
    static std::set<std::pair<std::string, GLenum>> reported;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (reported.emplace(where, e).second) Log::Error("GL error 0x{:04x} in {}", static_cast<unsigned>(e), where);
#endif
}

}  // namespace krimble::gl
