#include "platform/render/text_mesh.h"

#include "platform/core/component_registry.h"

namespace krimble {

void TextMesh::Describe(Reflect& r) {
    r.Field("text", text);
    r.Field("color", color);
    r.Field("fontSize", fontSize);
    r.Field("characterSize", characterSize);
    r.Field("anchor", anchor);
}

}  // namespace krimble
