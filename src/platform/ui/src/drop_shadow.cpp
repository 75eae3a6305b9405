/*
 * Exposes the shadow's sprite, colour, offset and spread to reflection; no drawing is done here.
 */
#include "platform/ui/drop_shadow.h"

#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"

namespace krimble {

void DropShadow::Describe(Reflect& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("offset", offset);
    r.Field("spread", spread);
}

}  // namespace krimble
