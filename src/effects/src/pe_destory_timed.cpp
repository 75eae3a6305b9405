#include "pe_destory_timed.h"

#include "platform/core/component_registry.h"

namespace krimble {

}  // namespace krimble
