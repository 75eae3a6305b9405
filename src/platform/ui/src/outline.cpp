/*
 * Names the outline's color and width to the reflection visitor.
 */
#include "platform/ui/outline.h"

#include "platform/core/reflect.h"

namespace krimble {

void Outline::Describe(Reflect& r) {
    r.Field("color", color);
    r.Field("width", width);
}

}  // namespace krimble
