/*
 * Registers the UI component types and then the UI tween properties, once per process however
 * often it is called.
 */
#include "platform/ui/ui_components.h"

#include "platform/core/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drop_shadow.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_tween_properties.h"

namespace krimble {

void RegisterUiComponents() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made while they run would return at once instead of
    // registering twice.
    done = true;
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<DropShadow>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Outline>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Text>();
    RegisterUiTweenProperties();
}

}  // namespace krimble
