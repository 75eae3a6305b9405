/*
 * Lists InputEvent's fields for Reflect, under the names its JSON record uses.
 */
#include "platform/input/input_event.h"

#include "platform/core/reflect.h"

namespace krimble {

void InputEvent::Describe(Reflect& r) {
    r.Field("kind", kind);
    r.Field("position", position);
    r.Field("scroll", scroll);
    r.Field("button", button);
    r.Field("key", key);
}

}  // namespace krimble
