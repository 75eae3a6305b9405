/*
 * Describes the camera component in two levels: it passes its view markers as one nested field,
 * and their struct names each marker itself.
 */
#include "office/camera_script.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void campos::Describe(Reflect& r) {
    r.Field("customerpos", customerpos);
    r.Field("upgradedecorfurniture", upgradedecorfurniture);
    r.Field("upgradetorture", upgradetorture);
}

void CameraScript::Describe(Reflect& r) {
    r.Field("camposes", camposes);
    r.Field("targeT", targeT);
}

}  // namespace krimble
