/*
 * Names a material's fields for reflection; the JSON reader for material files fills a Material
 * through this same list.
 */
#include "platform/render/material.h"

#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"

namespace krimble {

void Material::Describe(Reflect& r) {
    r.Field("shader", shader);
    r.Field("color", color);
    r.Field("emission", emission);
    r.Field("mainTexture", mainTexture);
    r.Field("mainTextureOffset", mainTextureOffset);
    r.Field("mainTextureScale", mainTextureScale);
}

}  // namespace krimble
