/*
 * Describes the drag state to the reflector; the turning permission goes through ClassField
 * because it is static, one value shared by all instances.
 */
#include "office/free_cam_upgrade.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void FreeCamUpgrade::Describe(Reflect& r) {
    r.Field("firsttouchpos", firsttouchpos);
    r.Field("currenttouchpos", currenttouchpos);
    r.Field("differencebtwposes", differencebtwposes);
    r.Field("followspeed", followspeed);
    r.Field("clicked", clicked);
    r.ClassField("canrotate", canrotate);
}

}  // namespace krimble
