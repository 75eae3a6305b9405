/*
 * Describes the fade's settings and running state under their member names, and two of its
 * methods. The callback, the overlay tint and order, and the owning snapshot_ are left out, so
 * `_texture` appears here without its owner.
 */
#include "effects/fade_cam_effect.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_2d.h"

namespace krimble {

void FadeCamEffect::Describe(Reflect& r) {
    // ClassField because `instance` is static, one pointer for the class.
    r.ClassField("instance", instance);
    r.Field("fadeTime", fadeTime);
    r.Field("blackScreenDuration", blackScreenDuration);
    r.Field("fadeColor", fadeColor);
    r.Field("_alpha", _alpha);
    r.Field("_texture", _texture);
    r.Field("_passedBlackScreenTime", _passedBlackScreenTime);
    r.Field("test", test);
    r.Field("basla", basla);
    r.Field("index", index);

    r.Method("Initializeeeee", &FadeCamEffect::Initializeeeee);
    r.Method("calculateTexture", &FadeCamEffect::calculateTexture);
}

}  // namespace krimble
