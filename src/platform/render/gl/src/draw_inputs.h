#pragma once
// What the passes tell materials by, and the words a draw's inputs are kept in so that one
// frame's can be compared exactly with another's (never hashed: a change can never pass for no
// change).

#include "platform/render/material.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace krimble::gl {

inline bool IsBlended(const Material& m) { return m.shader == "transparent" || m.shader == "sprite"; }
inline bool IsLit(const Material& m) { return m.shader != "unlit" && m.shader != "sprite"; }
inline bool CastsShadow(const Material& m) { return !IsBlended(m) && IsLit(m); }

/// Appends `bytes` of `data` as whole words, the last one padded with zeros.
inline void PutWords(std::vector<std::uint32_t>& into, const void* data, std::size_t bytes) {
    const std::size_t at = into.size();
    into.resize(at + (bytes + 3) / 4, 0u);
    std::memcpy(into.data() + at, data, bytes);
}

template <class T>
void PutWords(std::vector<std::uint32_t>& into, const T& value) {
    PutWords(into, &value, sizeof value);
}

}  // namespace krimble::gl
