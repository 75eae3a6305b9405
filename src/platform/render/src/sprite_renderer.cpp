/*
 * Lists the component's fields for reflection, and keeps it in the engine's RenderScene from
 * OnEnable until OnDisable.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

#include "platform/core/component_registry.h"
#include "platform/render/asset_codecs.h"

namespace krimble {

void SpriteRenderer::Describe(Reflect& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    r.Field("sortingOrder", sortingOrder);
}

// Join and Leave must stay paired, or the scene would keep a disabled component.
void SpriteRenderer::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void SpriteRenderer::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

}  // namespace krimble
