#pragma once
// Where text sits in its box: shared by world text (TextMesh) and interface text (Text).

#include "platform/core/enum_names.h"

namespace krimble {

enum class TextAnchor {
    UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
    MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
    LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::string_view typeName = "TextAnchor";
    static constexpr std::string_view names[] = {"UPPER_LEFT",  "UPPER_CENTER",  "UPPER_RIGHT",
                                                 "MIDDLE_LEFT", "MIDDLE_CENTER", "MIDDLE_RIGHT",
                                                 "LOWER_LEFT",  "LOWER_CENTER",  "LOWER_RIGHT"};
};

}  // namespace krimble
