/*
 * Registers the SceneTween component and the built-in tween properties; a static flag makes
 * repeated calls do nothing.
 */
#include "platform/tween/tween_components.h"

#include "platform/core/component_registry.h"
#include "platform/tween/scene_tween.h"
#include "builtin_tween_properties.h"

namespace krimble {

void RegisterTweenComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Register<SceneTween>();
    RegisterBuiltinTweenProperties();
}

}  // namespace krimble
