/*
 * Describes the three flags by member name; they start false, so Rotate idles by default.
 */
#include "effects/rotate.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void Rotate::Describe(Reflect& r) {
    r.Field("IsOnce", IsOnce);
    r.Field("Money", Money);
    r.Field("Gold", Gold);
}

}  // namespace krimble
