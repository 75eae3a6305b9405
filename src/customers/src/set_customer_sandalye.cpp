/*
 * Exposes `YPos`, the chair's seat height, to reflection so it can be set by name.
 */
#include "customers/set_customer_sandalye.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void SetCustomerSandalye::Describe(Reflect& r) { r.Field("YPos", YPos); }

}  // namespace krimble
