/*
 * Makes the component known to the engine by name and lists what can be reached by name on it:
 * fields for stored scene data, methods for scene events to bind. Describe reads and writes no
 * state itself; it only hands each member's name and reference to the reflector.
 */
#include "suspect/touch_manager.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/render/line_renderer.h"

namespace krimble {

KRIMBLE_REGISTER_COMPONENT(TouchManager);

void TouchManager::Describe(Reflect& r) {
    // The instance belongs to the class rather than to an object, hence ClassField instead of
    // Field.
    r.ClassField("instance", instance);
    r.Field("currentSilah", currentSilah);
    r.Field("mekanik", mekanik);
    r.Field("controlLayer", controlLayer);
    r.Field("tutorialManual", tutorialManual);
    r.Field("toolParent", toolParent);
    r.Field("elGidiklamaObject", elGidiklamaObject);
    r.Field("tuyController", tuyController);
    r.Field("balikObject", balikObject);
    r.Field("kokuObject", kokuObject);
    r.Field("copObject", copObject);
    r.Field("dondurmaObject", dondurmaObject);
    r.Field("lineRenderer", lineRenderer);
    r.Field("hortumStartPos", hortumStartPos);
    r.Field("suParticleTransform", suParticleTransform);
    r.Field("aracBtParent", aracBtParent);
    r.Field("onTouch", onTouch);
    r.Field("bitti", bitti);
    r.Field("tutorialTimer", tutorialTimer);

    // The tool buttons bind the indexed overload; the bar refresh is called from code only.
    r.Method("SetSilah", static_cast<void (TouchManager::*)(int)>(&TouchManager::SetSilah));
    // Start also subscribes this method and the next to the case's callbacks from code, without
    // going through these names.
    r.Method("GameComplete", &TouchManager::GameComplete);
    r.Method("OnKrimbleFail", &TouchManager::OnKrimbleFail);
    r.Method("AracShowRW", &TouchManager::AracShowRW);
    r.Method("OnSetArac", &TouchManager::OnSetArac);
}

}  // namespace krimble
