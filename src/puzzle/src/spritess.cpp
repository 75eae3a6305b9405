/*
 * Registers a device model's wallpapers, hidden parts and kind flags under string names, along
 * with CloseObj, which switches those parts off.
 */
#include "puzzle/spritess.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"

namespace krimble {

void Spritess::Describe(Reflect& r) {
    r.Field("BackGrounds", BackGrounds);
    r.Field("CloseObjes", CloseObjes);
    // Of the four kind flags, this is the one OnEnable reads.
    r.Field("Phone", Phone);
    r.Field("Computer", Computer);
    r.Field("Cabine", Cabine);
    r.Field("Case", Case);

    r.Method("CloseObj", &Spritess::CloseObj);
}

}  // namespace krimble
