#include "platform/ui/text.h"

#include "platform/core/component_registry.h"

namespace krimble {

void Text::Describe(Reflect& r) {
    Graphic::Describe(r);
    r.Field("text", text);
    r.Field("fontSize", fontSize);
    r.Field("font", font);
    r.Field("alignment", alignment);
    r.Field("lineSpacing", lineSpacing);
}

}  // namespace krimble
