#pragma once
// The tools the player can hold and the mechanic each one works by.

#include "platform/core/enum_names.h"

#include <cstddef>
#include <iterator>

namespace krimble {

/// A tool; the value is also the tool's index in the progress store and in the tool bar.
enum class SILAH { PARMAK, TUY, BALIK, SU_TABANCA, CORAP, COP_TORBASI, DONDURMA };

/// How a tool acts on the suspect: tickling, spraying water, smelling, or ice cream.
enum class MEKANIK { GIDIKLAMA, SULAMA, KOKU, DONDURMA };

}  // namespace krimble

KRIMBLE_ENUM(krimble::SILAH, "PARMAK", "TUY", "BALIK", "SU_TABANCA", "CORAP", "COP_TORBASI", "DONDURMA");
KRIMBLE_ENUM(krimble::MEKANIK, "GIDIKLAMA", "SULAMA", "KOKU", "DONDURMA");

namespace krimble {
/// How many tools there are (each tool's mechanic and object: kToolTable in suspect/touch_manager.h).
inline constexpr std::size_t kToolCount = std::size(EnumNames<SILAH>::names);
}  // namespace krimble
