#pragma once
// Member names of enumerations, for scene files, printing and the runner. Needs no JSON.

#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace krimble {

/// Member names of an enumeration whose members run 0, 1, 2, ...; declare with KRIMBLE_ENUM.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; EnumNames<E>::typeName; };

template <NamedEnum E>
std::string_view EnumName(E v) {
    const auto i = static_cast<std::size_t>(v);
    return i < std::size(EnumNames<E>::names) ? EnumNames<E>::names[i] : std::string_view{};
}

template <NamedEnum E>
bool ParseEnum(std::string_view s, E& out) {
    for (std::size_t i = 0; i < std::size(EnumNames<E>::names); ++i)
        if (EnumNames<E>::names[i] == s) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

}  // namespace krimble

/// Names the members of an enumeration (members must run 0, 1, 2, ...), at namespace scope:
///   KRIMBLE_ENUM(SILAH, "PARMAK", "TUY", "BALIK")
#define KRIMBLE_ENUM(E, ...)                                                       \
    template <>                                                                    \
    struct krimble::EnumNames<E> {                                                 \
        static constexpr std::string_view typeName = #E;                           \
        static constexpr std::string_view names[] = {__VA_ARGS__};                 \
    }
