#include "services/orv_analytics.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

// The reporting operations are class-wide, and only member functions can be bound.
void OrvAnalytics::Describe(Reflect& r) { r.Method("LogLevelEvent", &OrvAnalytics::LogLevelEvent); }

}  // namespace krimble
