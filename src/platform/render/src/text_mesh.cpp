/*
 * Lists the text component's fields for reflection, and keeps it in the engine's RenderScene from
 * OnEnable until OnDisable.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

#include "platform/core/component_registry.h"

namespace krimble {

void TextMesh::Describe(Reflect& r) {
    r.Field("text", text);
    r.Field("color", color);
    r.Field("fontSize", fontSize);
    r.Field("characterSize", characterSize);
    r.Field("anchor", anchor);
}

// Must stay paired with the Leave in OnDisable.
void TextMesh::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void TextMesh::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

}  // namespace krimble
