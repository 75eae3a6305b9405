#include "platform/render/light.h"

#include "platform/core/component_registry.h"

namespace krimble {

void Light::Describe(Reflect& r) {
    r.Field("type", type);
    r.Field("color", color);
    r.Field("intensity", intensity);
    r.Field("range", range);
    r.Field("spotAngle", spotAngle);
    r.Field("shadows", shadows);
}

}  // namespace krimble
