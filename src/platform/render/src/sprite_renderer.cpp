#include "platform/render/sprite_renderer.h"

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

}  // namespace krimble
