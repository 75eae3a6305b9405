/*
 * Passes a press, split into its x and y, or a release on to the engine's InputModule.
 */
#include "pointer.h"

#include "platform/core/engine.h"
#include "platform/input/input_module.h"

namespace krimble::test {

void PointerDown(Engine& engine, const Vector2& screen) { engine.Module<InputModule>().PointerDown(screen.x, screen.y); }

void PointerUp(Engine& engine) { engine.Module<InputModule>().PointerUp(); }

}  // namespace krimble::test
