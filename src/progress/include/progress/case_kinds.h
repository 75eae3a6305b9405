#pragma once
// The kinds of case and, for a device case, which device.

#include "platform/core/enum_names.h"

namespace krimble {

/// Kind of case: a device with a forgotten code, a question with pictured answers, a locked case.
enum class MOD { ELECTRONIC, SELECT, CASE };

/// The device of an ELECTRONIC case.
enum class ELECTRONIC_CATEGORY { PHONE, COMPUTER, BICYCLE, CABINET };

}  // namespace krimble

KRIMBLE_ENUM(krimble::MOD, "ELECTRONIC", "SELECT", "CASE");
KRIMBLE_ENUM(krimble::ELECTRONIC_CATEGORY, "PHONE", "COMPUTER", "BICYCLE", "CABINET");
