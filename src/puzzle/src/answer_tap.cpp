#include "puzzle/button_value.h"
#include "puzzle/eastage.h"

#include "platform/core/log.h"

namespace krimble {

// The scene cannot bind a call that takes a component, so the picture reports its own tap.
void ButtonValue::OnPointerClick(const PointerEvent&) {
    if (Eastage::instance) Eastage::instance->SelectModButtonController(this);
    else Log::Error("ButtonValue: no puzzle stage to take the answer");
}

}  // namespace krimble
