/*
 * Passes the orbit camera's target, distance, speeds, limits and current angles to the reflector,
 * each under its member name; the orbiting itself is done in other methods.
 */
#include "office/camera_rotate_around_target.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void cameraRotateAroundTarget::Describe(Reflect& r) {
    r.Field("target", target);
    r.Field("distance", distance);
    r.Field("xSpeed", xSpeed);
    r.Field("ySpeed", ySpeed);
    r.Field("yMinLimit", yMinLimit);
    r.Field("yMaxLimit", yMaxLimit);
    r.Field("zoomRate", zoomRate);
    r.Field("yOffset", yOffset);
    r.Field("x", x);
    r.Field("y", y);
}

}  // namespace krimble
