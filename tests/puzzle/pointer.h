#pragma once
// The pointer for puzzle tests, kept apart from the input headers: their Key enumeration shares
// its name with the keypad's Key component.

#include "platform/core/math.h"

namespace krimble {
class Engine;
}

namespace krimble::test {

void PointerDown(Engine& engine, const Vector2& screen);
void PointerUp(Engine& engine);

}  // namespace krimble::test
